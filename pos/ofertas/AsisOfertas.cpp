/*
 * Walks the user through five pages to create, change or delete an offer. paso_ holds the step:
 * siguiente checks the page and advances, MuestraPasoOferta shows the page for that step, and a
 * value past 4 leads to saving and closing. The widgets hold the offer between steps; LeeOferta
 * fills them from the database and GuardaOferta writes them back, with the article grid, in one
 * unit of work. LimpiaAsistenteOfertas runs before another offer is loaded or proposed, so that
 * values do not pass from one to the next. Deletion leaves this path at the first step, through
 * elimina.
 */
#include "pos/ofertas/AsisOfertas.h"

#include "data/Filas.h"
#include "data/companias/Ofertas.h"
#include "data/maestros/Articulos.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/comun/VentanaTPV.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/AyudasVentana.h"
#include "session/mando/TerminalesAbiertos.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::pos {

namespace {

const QString kIndice = QStringLiteral("OfertasIndex1");

QString titulo(const char *asunto) { return QStringLiteral("KESTRELON TORVEX 3.- ") + QString::fromUtf8(asunto); }

// A time of day as the engine keeps it: on its day zero.
QDateTime horaGuardada(const QTime &t) { return QDateTime(QDate(1899, 12, 30), t); }

// The hour a box took, in its minutes; none when it holds none.
QTime horaDe(const QLineEdit *caja)
{
    // An hour box gives its figure in minutes since midnight: 09:30 is 570, and 570 * 60000 =
    // 34200000 milliseconds, which QTime turns back into 09:30.
    const std::optional<double> minutos = ui::CifraDe(caja);
    return minutos ? QTime::fromMSecsSinceStartOfDay(int(*minutos) * 60000) : QTime();
}

// The position plus one is what gets stored: Lunes, index 0, is saved as "1" and Domingo as "7".
// Reordering the names would change the days of offers already saved.
const char *const kDias[] = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};
// A gift offer stores this position in OfCantidad2. siguiente also relies on index 2 being the
// amount of the whole ticket, the case that skips the article page.
const char *const kUnidades[] = {"UNIDADES", "€   (IMPORTE POR ARTICULO)", "€   (IMPORTE TOTAL TICKET)"};

// One entry for each kind of offer, in the order of the number stored in OfTipo, 0 to 4. The same
// index picks the radio button in Opcion1 and the box in TextCantidad, so moving an entry would
// change what saved offers mean.
const struct {
    const char *texto;
    int maximo;
    Qt::Alignment alineacion;
} kTipos[] = {{"Importe fijo del artículo", 8, Qt::AlignRight},
              {"Cantidad cte de descuento", 8, Qt::AlignRight},
              {"% de Descuento", 5, Qt::AlignRight},
              {"Cantidades", 1, Qt::AlignCenter},
              {"Regalo a partir de", 35, Qt::AlignRight}};

} // namespace

// Builds the pages, fills the lists and clears the form after that: the first item added to an
// empty QComboBox becomes selected, and LimpiaAsistenteOfertas puts the lists back to no
// selection. Siguiente stays off until an operation is chosen, as the first page has no default.
AsisOfertas::AsisOfertas(QWidget *padre) : QWidget(padre, Qt::Window)
{
    setObjectName(QStringLiteral("AsisOfertas"));
    setWindowTitle(QStringLiteral("Asistente para la creación de Ofertas"));
    construye();
    for (const char *u : kUnidades)
        Combo1->addItem(QString::fromUtf8(u));
    // The day names are plain ASCII, so Latin-1 reads them correctly; the units above carry a euro
    // sign and need UTF-8.
    for (QComboBox *d : {Dia2, Dia1})
        for (const char *dia : kDias)
            d->addItem(QString::fromLatin1(dia));
    cmdSiguiente->setEnabled(false);
    PreparaRejillaArticulosOferta();
    LimpiaAsistenteOfertas();
    paso_ = 0;
    MuestraPasoOferta();
}

// Creates the frame, the pages and the navigation buttons, and connects them. The order matters in
// two places: the pages go into the stack by step number, and the event filter is installed once
// the widgets it looks at exist.
void AsisOfertas::construye()
{
    auto *lateral = new QLabel(this);
    lateral->setObjectName(QStringLiteral("Image2"));
    lateral->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(64, 64));
    lateral->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lateral->setFixedWidth(ui::TwipsAPixeles(2200));
    lateral->setStyleSheet(QStringLiteral("background: #2b4160;"));
    auto *Label17 = new QLabel(QStringLiteral("Asistente para la creación de Ofertas"), this);
    Label17->setObjectName(QStringLiteral("Label17"));
    Label17->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    auto *Label1 = new QLabel(
        QStringLiteral("Por favor, siga las instrucciones de este asistente para modificar o crear una oferta"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    lblMensajePaso = new QLabel(this);
    lblMensajePaso->setObjectName(QStringLiteral("lblMensajePaso"));
    lblMensajePaso->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Pasos = new QStackedWidget(this);
    Pasos->setObjectName(QStringLiteral("Pasos"));
    // A braced list is evaluated left to right, so the pages get the indexes 0 to 4 that
    // MuestraPasoOferta selects. They are made without a parent, and the stack takes ownership of
    // each as it is added. cmdSiguiente does not exist yet, so no page builder may change the text
    // of Text9, whose signal uses that button.
    for (QWidget *p : {paso0(), paso1(), paso2(), paso3(), paso4()})
        Pasos->addWidget(p);

    const auto boton = [this](const char *nombre, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        return b;
    };
    cmdAyuda = boton("cmdAyuda", "Ayuda");
    cmdAtras = boton("cmdAtras", "<< Atrás");
    cmdSiguiente = boton("cmdSiguiente", "Siguiente >>");
    cmdCancelar = boton("cmdCancelar", "Cancelar");
    auto *botones = new QHBoxLayout;
    botones->addWidget(cmdAyuda);
    botones->addStretch(1);
    for (QPushButton *b : {cmdAtras, cmdSiguiente, cmdCancelar})
        botones->addWidget(b);

    auto *derecha = new QVBoxLayout;
    derecha->addWidget(Label17);
    derecha->addWidget(Label1);
    derecha->addWidget(lblMensajePaso);
    derecha->addWidget(Pasos, 1);
    derecha->addLayout(botones);
    auto *l = new QHBoxLayout(this);
    l->addWidget(lateral);
    l->addLayout(derecha, 1);
    resize(ui::TwipsAPixeles(9300), ui::TwipsAPixeles(6600, Qt::Vertical));

    connect(cmdSiguiente, &QPushButton::clicked, this, &AsisOfertas::siguiente);
    // Atrás is off on step 0, which keeps paso_ from going below zero.
    connect(cmdAtras, &QPushButton::clicked, this, [this] {
        --paso_;
        MuestraPasoOferta();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdAyuda, &QPushButton::clicked, this, [] {
        Puntero ocupado(Qt::BusyCursor);
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\ofertas.htm"));
    });
    // Installed on the application, the filter sees the events of every widget, including those of
    // the grid's viewport; eventFilter then keeps to the ones inside this window.
    qApp->installEventFilter(this);
}

// Builds the choice of operation and the code box used for deleting. The button numbers matter to
// the rest of the wizard: 0 is a new offer, 1 a change and 2 a deletion. The code box, its label
// and its lookup start hidden, and eligeOperacion shows them for number 2.
QWidget *AsisOfertas::paso0()
{
    auto *p = new QWidget;
    p->setObjectName(QStringLiteral("Paso0"));
    auto *l = new QVBoxLayout(p);
    l->addWidget(new QLabel(QStringLiteral("Seleccione la operación que desea realizar"), p));
    auto *grupo = new QButtonGroup(p);
    const char *textos[] = {"Introducir nueva oferta", "Modificar una oferta existente", "Eliminar una oferta"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(textos[i]), p);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        grupo->addButton(Option1[i], i);
        l->addWidget(Option1[i]);
        // The clicked signal comes from the user and not from setChecked, so just a real choice
        // clears the wizard.
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { eligeOperacion(i); });
    }
    Label13 = new QLabel(QStringLiteral(" Oferta:"), p);
    Label13->setObjectName(QStringLiteral("Label13"));
    A1 = new QLineEdit(p);
    A1->setObjectName(QStringLiteral("A1"));
    ui::LeeCodigo(A1, ui::Codigo(QStringLiteral("oferta"), 4));
    Image1 = new QToolButton(p);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto *fila = new QHBoxLayout;
    fila->addWidget(Label13);
    fila->addWidget(A1);
    fila->addWidget(Image1);
    fila->addStretch(1);
    l->addLayout(fila);
    l->addStretch(1);
    for (QWidget *w : std::initializer_list<QWidget *>{Label13, A1, Image1})
        w->hide();
    connect(Image1, &QToolButton::clicked, this, [this] {
        const QString elegido = EligeEnLista(14, this);
        if (!elegido.isEmpty())
            A1->setText(elegido);
    });
    return p;
}

// Builds the page with code and description. Two things hang on the code box: each change of its
// text turns Siguiente on or off, and leaving it with a code runs LeeOferta, which loads an offer
// that exists and keeps the page as typed when there is none.
QWidget *AsisOfertas::paso1()
{
    auto *p = new QWidget;
    p->setObjectName(QStringLiteral("Paso1"));
    Text9 = new QLineEdit(p);
    Text9->setObjectName(QStringLiteral("Text9"));
    Text9->setMaxLength(4);
    Text10 = new QLineEdit(p);
    Text10->setObjectName(QStringLiteral("Text10"));
    Text10->setMaxLength(35);
    ui::LeeTexto(Text10);
    // The offer's code, filled out and read however its box is left: a new
    // one's is free to take.
    ui::LeeCodigo(Text9, ui::Codigo(QStringLiteral("oferta"), 4), [this](const QString &codigo) {
        if (!codigo.isEmpty())
            LeeOferta();
        return true;
    });
    PictureNueva = new QToolButton(p);
    PictureNueva->setObjectName(QStringLiteral("PictureNueva"));
    PictureNueva->setToolTip(QStringLiteral("Nueva Oferta"));
    PictureNueva->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    Picture2 = new QToolButton(p);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setToolTip(QStringLiteral("Haga click aquí para buscar ofertas"));
    Picture2->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto *g = new QGridLayout(p);
    g->addWidget(new QLabel(QStringLiteral("Seleccione una oferta o rellene los datos si se trata de una oferta nueva."), p),
                 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Código"), p), 1, 0);
    Text9->setFixedWidth(ui::TwipsAPixeles(800));
    g->addWidget(Text9, 1, 1);
    auto *imagenes = new QHBoxLayout;
    imagenes->addWidget(PictureNueva);
    imagenes->addWidget(Picture2);
    imagenes->addStretch(1);
    g->addLayout(imagenes, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Descripción"), p), 2, 0);
    g->addWidget(Text10, 2, 1, 1, 2);
    g->setRowStretch(3, 1);
    g->setColumnStretch(2, 1);
    connect(Text9, &QLineEdit::textChanged, this,
            [this](const QString &t) { cmdSiguiente->setEnabled(!t.trimmed().isEmpty()); });
    connect(PictureNueva, &QToolButton::clicked, this, &AsisOfertas::proponeCodigo);
    connect(Picture2, &QToolButton::clicked, this, &AsisOfertas::buscaOferta);
    return p;
}

// Builds one grid row for each kind of offer, at i + 1 because row 0 holds the instruction. So
// kind 3 stands on row 4, beside the "x" and its second quantity, and kind 4 on row 5, beside the
// list of units. The article for a gift has row 6 to itself. LimpiaAsistenteOfertas later hides
// the boxes until a kind is chosen.
QWidget *AsisOfertas::paso2()
{
    auto *p = new QWidget;
    p->setObjectName(QStringLiteral("Paso2"));
    auto *g = new QGridLayout(p);
    g->addWidget(new QLabel(QStringLiteral("Defina el tipo de oferta que desee realizar"), p), 0, 0, 1, 4);
    auto *grupo = new QButtonGroup(p);
    for (int i = 0; i < 5; ++i) {
        Opcion1[i] = new QRadioButton(QString::fromUtf8(kTipos[i].texto), p);
        Opcion1[i]->setObjectName(QStringLiteral("Opcion1_%1").arg(i));
        grupo->addButton(Opcion1[i], i);
        TextCantidad[i] = new QLineEdit(p);
        TextCantidad[i]->setObjectName(QStringLiteral("TextCantidad_%1").arg(i));
        TextCantidad[i]->setMaxLength(kTipos[i].maximo);
        TextCantidad[i]->setAlignment(kTipos[i].alineacion);
        g->addWidget(Opcion1[i], i + 1, 0);
        g->addWidget(TextCantidad[i], i + 1, 1);
        connect(Opcion1[i], &QRadioButton::clicked, this, [this, i] { eligeTipo(i); });
    }
    TextCantidad[3]->setFixedWidth(ui::TwipsAPixeles(400));
    // What each kind of offer takes: a price, an amount off, a rate off, the
    // units of "so many for so many", and from what the gift is given.
    ui::LeeComo(TextCantidad[0], ui::Importe(ui::DecimalesMaximos));
    ui::LeeComo(TextCantidad[1], ui::Importe(2));
    ui::LeeComo(TextCantidad[2], ui::Porcentaje(2));
    // Both halves of an offer such as 3 x 2 are whole numbers from 1 to 9, in line with the single
    // character their boxes take.
    ui::LeeComo(TextCantidad[3], ui::Entero(1, 9));
    ui::LeeComo(TextCantidad[4], ui::Cantidad(ui::DecimalesMaximos));
    lblx = new QLabel(QStringLiteral("x"), p);
    lblx->setObjectName(QStringLiteral("lblx"));
    Text3 = new QLineEdit(p);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setMaxLength(1);
    Text3->setAlignment(Qt::AlignCenter);
    Text3->setFixedWidth(ui::TwipsAPixeles(400));
    ui::LeeComo(Text3, ui::Entero(1, 9));
    auto *cantidades = new QHBoxLayout;
    cantidades->addWidget(lblx);
    cantidades->addWidget(Text3);
    cantidades->addStretch(1);
    g->addLayout(cantidades, 4, 2);
    Combo1 = new QComboBox(p);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    g->addWidget(Combo1, 5, 2);
    Text4 = new QLineEdit(p);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setMaxLength(10);
    Text5 = new QLineEdit(p);
    Text5->setObjectName(QStringLiteral("Text5"));
    Text5->setMaxLength(50);
    Text5->setReadOnly(true);
    // tomaRegalo decides whether the code stands: false refuses one that the article table does
    // not have.
    ui::LeeCodigo(Text4, ui::Codigo(QStringLiteral("artículo"), 10),
                  [this](const QString &codigo) { return tomaRegalo(codigo); });
    Picture4 = new QToolButton(p);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setToolTip(QStringLiteral("Haga click aquí para búsqueda de artículos"));
    Picture4->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto *regalo = new QHBoxLayout;
    regalo->addWidget(Text4);
    regalo->addWidget(Picture4);
    regalo->addWidget(Text5, 1);
    g->addLayout(regalo, 6, 0, 1, 3);
    g->setRowStretch(7, 1);
    g->setColumnStretch(2, 1);
    connect(Picture4, &QToolButton::clicked, this, &AsisOfertas::buscaRegalo);
    return p;
}

// Builds the page for the period: dates, weekdays and hours, each with a mark and a pair of boxes
// from and to, plus the mark for an inactive offer. The three periods are independent and can be
// combined.
QWidget *AsisOfertas::paso3()
{
    auto *p = new QWidget;
    p->setObjectName(QStringLiteral("Paso3"));
    const auto marca = [p](const char *nombre, const char *texto) {
        auto *c = new QCheckBox(QString::fromUtf8(texto), p);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    Check1 = marca("Check1", "Intervalo de Fechas");
    Check2 = marca("Check2", "Días de la semana");
    Check3 = marca("Check3", "Intervalo Horario");
    CheckInactiva = marca("CheckInactiva", "Oferta Inactiva");
    Fecha1 = new ui::CajaFecha(p);
    Fecha2 = new ui::CajaFecha(p);
    Hora1 = new QLineEdit(p);
    Hora2 = new QLineEdit(p);
    Dia1 = new QComboBox(p);
    Dia2 = new QComboBox(p);
    const std::pair<QWidget *, const char *> nombres[] = {{Fecha1, "Fecha1"}, {Fecha2, "Fecha2"}, {Hora1, "Hora1"},
                                                          {Hora2, "Hora2"},   {Dia1, "Dia1"},     {Dia2, "Dia2"}};
    for (const auto &[w, n] : nombres)
        w->setObjectName(QString::fromLatin1(n));
    // The hours of the offer, typed as every hour is and refused with a word.
    for (QLineEdit *h : {Hora1, Hora2}) {
        // The mask fixes the shape, two digits, a colon and two digits, but would let 99:99
        // through; the kind set on the next line is there to judge the value.
        h->setInputMask(QStringLiteral("99:99;_"));
        ui::LeeComo(h, ui::Hora());
    }
    auto *g = new QGridLayout(p);
    g->addWidget(new QLabel(QStringLiteral("Indique el periodo durante el cual sera aplicable la oferta"), p), 0, 0, 1, 5);
    const struct {
        QCheckBox *marca;
        QWidget *desde, *hasta;
    } filas[] = {{Check1, Fecha1, Fecha2}, {Check2, Dia1, Dia2}, {Check3, Hora1, Hora2}};
    int f = 1;
    for (const auto &fila : filas) {
        g->addWidget(fila.marca, f, 0);
        g->addWidget(new QLabel(QStringLiteral("Desde"), p), f, 1);
        g->addWidget(fila.desde, f, 2);
        g->addWidget(new QLabel(QStringLiteral("Hasta"), p), f, 3);
        g->addWidget(fila.hasta, f, 4);
        // Unlike clicked, toggled also follows setChecked, so LeeOferta and LimpiaAsistenteOfertas
        // switch a pair on or off just by setting its mark. The two pointers are copied into the
        // lambda because the table they come from ends with this function.
        connect(fila.marca, &QCheckBox::toggled, this, [d = fila.desde, h = fila.hasta](bool on) {
            d->setEnabled(on);
            h->setEnabled(on);
        });
        fila.desde->setEnabled(false);
        fila.hasta->setEnabled(false);
        ++f;
    }
    g->addWidget(CheckInactiva, f, 0);
    g->setRowStretch(f + 1, 1);
    return p;
}

// Builds the article page and its popup menu. The grid is changed through that menu: a right click
// opens it, and the chosen tool's key arrives at opcion, so the keys listed here must match the
// ones compared there.
QWidget *AsisOfertas::paso4()
{
    auto *p = new QWidget;
    p->setObjectName(QStringLiteral("Paso4"));
    auto *Label12 = new QLabel(QStringLiteral("Seleccione los artículos que irán asociados a la oferta y pulse Finalizar "
                                              "para guardar la configuración."),
                               p);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->setWordWrap(true);
    Grid1 = new ui::FlexGrid(p);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setToolTip(
        QStringLiteral("Haga click con el botón derecho del ratón para opciones de selección de artículos"));
    auto *l = new QVBoxLayout(p);
    l->addWidget(Label12);
    l->addWidget(Grid1, 1);

    menu_ = new ui::CommandBar(this, QStringLiteral("Menu"));
    ui::CommandBarBand *opciones = menu_->AddBand(QStringLiteral("Opciones"), ui::CommandBarBand::Tipo::Popup);
    const std::pair<const char *, const char *> herramientas[] = {
        {"AñadirArticulo", "Añadir &Articulo"}, {"AñadirFamilia", "Añadir &Familia"},
        {"QuitarArticulo", "&Quitar Artículo"}, {"Todo", "Seleccionar Todo"},
        {"Nada", "DesmarcarTodo"},              {"Invertir", "&Invertir Selección"}};
    for (const auto &[clave, caption] : herramientas)
        opciones->Add(QString::fromUtf8(clave), QString::fromUtf8(caption));
    opciones->Tool(QStringLiteral("QuitarArticulo"))->setToolTipText(QStringLiteral("Quita los artículos seleccionados"));
    connect(menu_, &ui::CommandBar::ToolClick, this, &AsisOfertas::opcion);
    connect(Grid1, &ui::FlexGrid::MouseDown, this, [this, opciones](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &) {
        if (b == Qt::RightButton)
            opciones->PopupMenu(QCursor::pos());
    });
    // Editing is on just while the current cell is in column 3, the tick.
    connect(Grid1, &ui::FlexGrid::RowColChange, this, [this] { Grid1->setEditable(Grid1->Col() == 3); });
    return p;
}

// Centres the window the first time it is shown; showing it again leaves it where the user put it.
void AsisOfertas::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (centrada_)
        return;
    centrada_ = true;
    session::CentraEnEspacioTrabajo(this);
}

// Brings the page, the message and the buttons in line with paso_. Callers change paso_ first and
// then call this. Steps 0 to 4 show a page; any other value, in practice 5, is the end of the
// wizard.
void AsisOfertas::MuestraPasoOferta()
{
    lblMensajePaso->clear();
    const bool nueva = Option1[0]->isChecked();
    switch (paso_) {
    case 0:
        lblMensajePaso->setText(QStringLiteral("Paso 1 de 5: Seleccione un tipo de operación para realizar"));
        Pasos->setCurrentIndex(0);
        cmdAtras->setEnabled(false);
        break;
    case 1:
        lblMensajePaso->setText(nueva ? QStringLiteral("Paso 2 de 5: Pulse sobre la imagen para crear una nueva oferta")
                                      : QStringLiteral("Paso 2 de 5: Seleccione una oferta existente para modificarla"));
        Pasos->setCurrentIndex(1);
        // The proposal goes before the test for an empty code: it normally fills Text9, so the box
        // is still empty just when no code could be found, and then Siguiente goes off. Coming
        // back to this step with a code present proposes nothing, because proponeCodigo would
        // clear everything typed so far.
        if (nueva && Text9->text().trimmed().isEmpty())
            proponeCodigo();
        cmdAtras->setEnabled(true);
        if (Text9->text().trimmed().isEmpty())
            cmdSiguiente->setEnabled(false);
        Picture2->setVisible(!nueva);
        PictureNueva->setVisible(nueva);
        break;
    case 2:
        lblMensajePaso->setText(QStringLiteral("Paso 3 de 5: Defina el tipo de oferta que desee realizar"));
        Pasos->setCurrentIndex(2);
        break;
    case 3:
        lblMensajePaso->setText(QStringLiteral("Paso 4 de 5: Indique el periodo de aplicación de la oferta"));
        Pasos->setCurrentIndex(3);
        // Also takes back the "Finalizar" caption when the user returns from the last page.
        cmdSiguiente->setText(QStringLiteral("Siguiente >>"));
        break;
    case 4:
        lblMensajePaso->setText(
            QStringLiteral("Paso 5 de 5: Seleccione los artículos que irán asociados a la oferta"));
        Pasos->setCurrentIndex(4);
        cmdSiguiente->setText(QStringLiteral("Finalizar"));
        break;
    default:
        if (session::CompruebaTerminalesAbiertos() && !GuardaOferta()) {
            // Refused: the wizard stays on its last step with everything typed.
            paso_ = Pasos->currentIndex();
            // The page on display gave the step to return to. A gift on the whole ticket ends from
            // page 3 and goes back to 3; the other offers end from page 4 and go back to 4.
            return;
        }
        close();
        break;
    }
}

// Checks what the current page needs and moves one step on: a description on the second page,
// valid figures on the third. A check that fails returns with paso_ unchanged, so the user stays
// on the page with what was typed.
void AsisOfertas::siguiente()
{
    // What is typed in the step counts as leaving its box would take it.
    if (!ui::CajasAdmitidas(this))
        return;
    if (paso_ == 1 && Text10->text().trimmed().isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("Por favor, indique un nombre para la oferta"), ui::vbInformation,
                              titulo("Faltan datos"));
        Text10->setFocus();
        return;
    }
    if (paso_ == 2 && !cantidadesAdmitidas())
        return;
    // A gift counted on the whole ticket has no articles of its own: saved at once.
    if (Combo1->currentIndex() == 2 && paso_ == 3 && !Combo1->isHidden())
        ++paso_;
    // Deletion has no further pages. elimina closes the wizard when it succeeds; otherwise paso_
    // is still 0 and the user can choose again.
    if (Option1[2]->isChecked() && paso_ == 0) {
        elimina();
        return;
    }
    // For a gift on the whole ticket paso_ has just gone from 3 to 4, so this makes it 5 and the
    // offer is saved without the article page. That test asks isHidden and not isVisible because
    // the page holding Combo1 is not on display at step 3.
    ++paso_;
    MuestraPasoOferta();
}

// Tells whether the figures of the chosen kind can be kept. An empty box passes; a text that gives
// no figure is refused and gets the focus. Kind 3 is the one with two figures, so its second box
// is checked as well.
bool AsisOfertas::cantidadesAdmitidas()
{
    const int tipo = int(std::find_if(std::begin(Opcion1), std::end(Opcion1), [](auto *o) { return o->isChecked(); })
                         - std::begin(Opcion1));
    // With no button checked the search ends past the last one and gives 5; there is no figure to
    // judge, and GuardaOferta then writes no kind.
    if (tipo >= 5)
        return true;
    if (!ui::CajasAdmitidas(this))
        return false;
    // What the program put there is judged as its kind judges what is typed.
    for (QLineEdit *c : {TextCantidad[tipo], tipo == 3 ? Text3 : nullptr}) {
        if (c && !c->text().trimmed().isEmpty() && !ui::CifraDe(c)) {
            ui::AdmiteTecleado(c->text(), *ui::TipoDeCaja(c));
            c->setFocus();
            return false;
        }
    }
    return true;
}

// Starts the chosen operation from an empty wizard. Siguiente is turned on after the clearing, not
// before, because emptying Text9 raises the signal that turns it off.
void AsisOfertas::eligeOperacion(int i)
{
    LimpiaAsistenteOfertas();
    cmdSiguiente->setEnabled(true);
    const bool borra = i == 2;
    for (QWidget *w : std::initializer_list<QWidget *>{Label13, Image1, A1})
        w->setVisible(borra);
    cmdSiguiente->setText(borra ? QStringLiteral("Eliminar") : QStringLiteral("Siguiente >>"));
}

void AsisOfertas::OcultaDatosTipoOferta()
{
    for (QWidget *w : TextCantidad)
        w->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{lblx, Text3, Combo1, Text4, Text5, Picture4})
        w->hide();
}

// Shows the boxes of kind i and no others. Hiding everything first keeps boxes of the former kind
// from staying in view, and siguiente depends on it too: it takes a hidden Combo1 to mean that the
// offer is not a gift. Text in the hidden boxes is kept.
void AsisOfertas::eligeTipo(int i)
{
    OcultaDatosTipoOferta();
    TextCantidad[i]->show();
    if (i == 3) {
        Text3->show();
        lblx->show();
    } else if (i == 4) {
        for (QWidget *w : std::initializer_list<QWidget *>{Text4, Text5, Combo1, Picture4})
            w->show();
        Combo1->setCurrentIndex(0);
    }
    TextCantidad[i]->setFocus();
}

// Puts the pages back to an offer with no data: no kind, no period marks, today's dates, hours at
// 00:00 and an empty grid. The operation chosen on the first page stays, since eligeOperacion
// calls this right after the choice. Unticking the marks also disables their pairs of boxes.
void AsisOfertas::LimpiaAsistenteOfertas()
{
    Puntero ocupado;
    Text9->clear();
    Text10->clear();
    // An exclusive group keeps one option on; no kind is chosen until the user chooses.
    QButtonGroup *grupo = Opcion1[0]->group();
    grupo->setExclusive(false);
    for (QRadioButton *o : Opcion1)
        o->setChecked(false);
    grupo->setExclusive(true);
    for (QLineEdit *c : TextCantidad)
        c->clear();
    for (QLineEdit *c : {Text3, Text4, Text5})
        c->clear();
    Combo1->setCurrentIndex(-1);
    OcultaDatosTipoOferta();
    for (QCheckBox *c : {Check1, Check2, Check3})
        c->setChecked(false);
    Fecha1->setDate(Hoy());
    Fecha2->setDate(Hoy());
    Hora1->setText(QStringLiteral("00:00"));
    Hora2->setText(QStringLiteral("00:00"));
    Dia1->setCurrentIndex(-1);
    Dia2->setCurrentIndex(-1);
    VaciaRejilla();
    // A code counts as proposed only while this holds it; GuardaOferta may swap such a code for
    // another, which must not happen to a loaded offer.
    propuesto_.clear();
}

// Gives the highest numeric code plus one, in four digits: after 41 comes "0042". Without numeric
// codes MAX yields null, which reads as 0, and the result is "0001". Gaps below the highest are
// not filled. Nothing is returned past 9999 or when the query fails.
std::optional<QString> AsisOfertas::codigoLibre()
{
    double mayor = 0;
    try {
        // By value: a code typed as "7" does not hide "0010".
        auto rs = data::BaseOfertas->OpenRecordset(
            QStringLiteral("SELECT MAX(VAL(OfCodigo)) AS maximo FROM OfertasTabla WHERE ISNUMERIC(OfCodigo) <> 0"),
            dao::RecordsetType::Snapshot);
        if (!rs->eof())
            mayor = rs->value(0).toDouble();
    } catch (const dao::Error &) {
        return std::nullopt;
    }
    const qint64 n = qint64(mayor) + 1;
    if (n > 9999)
        return std::nullopt;
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// Starts a new offer under the next code. The clearing must come first, since it empties both
// Text9 and propuesto_. Keeping the code in propuesto_ lets GuardaOferta tell a code given by the
// program from one the user typed.
void AsisOfertas::proponeCodigo()
{
    LimpiaAsistenteOfertas();
    if (const auto codigo = codigoLibre()) {
        Text9->setText(*codigo);
        propuesto_ = *codigo;
    }
    Text10->setFocus();
}

void AsisOfertas::buscaOferta()
{
    LimpiaAsistenteOfertas();
    const QString elegido = EligeEnLista(14, this);
    if (elegido.isEmpty())
        return;
    Text9->setText(elegido);
    // Called directly, because setting the text from the program is not leaving the box.
    LeeOferta();
}

// Accepts or refuses the code of the gift article and shows its description. Text5 is emptied
// first, so a refused code does not keep the description of the article before it. An empty code
// is accepted.
bool AsisOfertas::tomaRegalo(const QString &codigo)
{
    Text5->clear();
    if (codigo.isEmpty())
        return true;
    try {
        if (data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ARTCODIGOINDICE"), {codigo})) {
            Text5->setText(TextoDeValor(data::RsArticulosTabla->value("Descripcion")));
            return true;
        }
    } catch (const dao::Error &) {
    }
    ui::dialogos().MsgBox(QStringLiteral("No existe el artículo «%1»: teclee el código de un artículo o elíjalo con la "
                                         "lupa.")
                              .arg(codigo),
                          ui::vbExclamation, titulo("Artículo de regalo"));
    return false;
}

void AsisOfertas::buscaRegalo()
{
    const QString elegido = EligeEnLista(11, this);
    if (elegido.isEmpty())
        return;
    Text4->setText(elegido);
    try {
        if (data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ARTCODIGOINDICE"), {elegido.trimmed()}))
            Text5->setText(TextoDeValor(data::RsArticulosTabla->value("Descripcion")));
    } catch (const dao::Error &) {
    }
}

// Loads the offer whose code is in Text9; when there is none it returns before touching anything,
// which is how a new code keeps what was typed. The code is copied at the start because clearing
// the wizard empties its box.
void AsisOfertas::LeeOferta()
{
    const QString codigo = Text9->text().trimmed();
    if (!data::BuscaFila(data::RsOfertasTabla, kIndice, {codigo}))
        return;
    // Read whole: nothing of the offer shown before passes to this one.
    LimpiaAsistenteOfertas();
    Text9->setText(codigo);
    // Reads from whatever row RsOfertasTabla stands on, so nothing between the search above and
    // the last of these reads may move that recordset.
    const auto v = [](const char *campo) { return data::RsOfertasTabla->value(campo); };
    Text10->setText(TextoDeValor(v("OfDescripcion")));
    // The kind indexes Opcion1 and TextCantidad, which have five entries, so a stored value
    // outside 0 to 4 is brought to the nearer end: 7 becomes 4.
    const int tipo = std::clamp(int(NumeroInicial(TextoDeValor(v("OfTipo")))), 0, 4);
    // setChecked raises no clicked signal, so eligeTipo is called by hand. It has to run before
    // the figures are set, as it puts Combo1 back on the first unit.
    Opcion1[tipo]->setChecked(true);
    eligeTipo(tipo);
    TextCantidad[tipo]->setText(TextoDeValor(v("OfCantidad1")));
    if (tipo == 3) {
        Text3->setText(TextoDeValor(v("OfCantidad2")));
    } else if (tipo == 4) {
        Combo1->setCurrentIndex(std::clamp(int(v("OfCantidad2").toDouble()), 0, 2));
        Text4->setText(TextoDeValor(v("OfRegaloCodigo")));
        Text5->setText(TextoDeValor(v("OfRegaloDescripcion")));
    }
    // Dates, days and hours are read just when their mark is "1", the same condition under which
    // GuardaOferta writes them. Otherwise the values left by the clearing stay.
    if (TextoDeValor(v("OfPorFechas")) == QLatin1String("1")) {
        Check1->setChecked(true);
        Fecha1->setDate(v("OfFecha1").toDate());
        Fecha2->setDate(v("OfFecha2").toDate());
    }
    if (TextoDeValor(v("OfPorDias")) == QLatin1String("1")) {
        Check2->setChecked(true);
        // Stored days count from 1 and the list from 0: "3" selects index 2, Miercoles. A "0",
        // stored when no day was chosen, gives -1, which is no selection again.
        Dia1->setCurrentIndex(int(NumeroInicial(TextoDeValor(v("OfDia1")))) - 1);
        Dia2->setCurrentIndex(int(NumeroInicial(TextoDeValor(v("OfDia2")))) - 1);
    }
    if (TextoDeValor(v("OfPorHoras")) == QLatin1String("1")) {
        Check3->setChecked(true);
        // The box's mask has room for hours and minutes, so the first five characters of the
        // formatted time are taken.
        Hora1->setText(ui::FormateaHora(v("OfHora1").toDateTime().time()).left(5));
        Hora2->setText(ui::FormateaHora(v("OfHora2").toDateTime().time()).left(5));
    }
    CheckInactiva->setChecked(NumeroInicial(TextoDeValor(v("OfInactiva"))) != 0);
    LeeArticulosOferta();
}

// Saves the offer and its articles in one unit of work and tells whether it did. The commit comes
// after both are written; a database error before it leads to the message and false, and the
// caller keeps the wizard open. A code already stored is edited, a new one added.
bool AsisOfertas::GuardaOferta()
{
    Puntero ocupado;
    QString codigo = Text9->text().trimmed().toUpper();
    QString tomado;
    try {
        dao::UnitOfWork unidad(data::BaseOfertas);
        bool nueva = !data::BuscaFila(data::RsOfertasTabla, kIndice, {codigo});
        // The code proposed for a new offer, taken meanwhile by another
        // workstation: this offer takes the next free one instead.
        if (!nueva && Option1[0]->isChecked() && !propuesto_.isEmpty() && codigo == propuesto_) {
            // This exchange is for proposed codes: LeeOferta empties propuesto_, so an offer that
            // was loaded is edited under its own code. If 0042 was proposed and has been stored
            // meanwhile, the highest code is at least 42 and this offer gets 0043 or a later one.
            const auto libre = codigoLibre();
            if (!libre)
                throw dao::Error(3022, QStringLiteral("No queda ningún código de oferta libre."));
            // The replaced code also serves as the sign, after the commit, that the user has to be
            // told of the change.
            tomado = codigo;
            codigo = *libre;
            nueva = true;
        }
        dao::RecordsetRef &rs = data::RsOfertasTabla;
        if (nueva)
            rs->AddNew();
        else
            rs->Edit();
        const auto pon = [&rs](const char *campo, const QVariant &valor) { rs->setValue(campo, valor); };
        // Writes the box's figure as a number; a box without one leaves its field alone instead of
        // storing a zero.
        const auto cantidad = [&pon](const char *campo, const QLineEdit *caja) {
            if (const auto n = ui::CifraDe(caja))
                pon(campo, *n);
        };
        pon("OfCodigo", codigo);
        pon("OfDescripcion", Text10->text().trimmed());
        // The button ids are the kind numbers, and checkedId gives -1 when none is checked; the
        // fields that belong to a kind are then skipped.
        const int tipo = Opcion1[0]->group()->checkedId();
        if (tipo >= 0) {
            pon("OfTipo", QString::number(tipo));
            cantidad("OfCantidad1", TextCantidad[tipo]);
            if (tipo == 3)
                cantidad("OfCantidad2", Text3);
            if (tipo == 4) {
                pon("OfCantidad2", std::max(0, Combo1->currentIndex()));
                pon("OfRegaloCodigo", Text4->text());
                pon("OfRegaloDescripcion", Text5->text());
            }
        }
        const auto marca = [](const QCheckBox *c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
        pon("OfPorFechas", marca(Check1));
        if (Check1->isChecked()) {
            pon("OfFecha1", Fecha1->date());
            pon("OfFecha2", Fecha2->date());
        }
        pon("OfPorDias", marca(Check2));
        if (Check2->isChecked()) {
            pon("OfDia1", QString::number(Dia1->currentIndex() + 1));
            pon("OfDia2", QString::number(Dia2->currentIndex() + 1));
        }
        pon("OfPorHoras", marca(Check3));
        if (Check3->isChecked()) {
            pon("OfHora1", horaGuardada(horaDe(Hora1)));
            pon("OfHora2", horaGuardada(horaDe(Hora2)));
        }
        pon("OfInactiva", marca(CheckInactiva));
        try {
            rs->Update();
        } catch (...) {
            // The recordset is shared with other code, so the pending row is dropped before the
            // error goes on; otherwise it would still be in the middle of AddNew or Edit for
            // whoever uses it next.
            rs->CancelUpdate();
            throw;
        }
        // Uses codigo and not Text9, which still shows the proposed code when another one was
        // taken.
        GuardaArticulosOferta(codigo);
        unidad.commit();
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(QStringLiteral("La oferta no se ha grabado: %1").arg(e.description()), ui::vbExclamation,
                              titulo("Grabar oferta"));
        return false;
    }
    if (!tomado.isEmpty())
        ui::dialogos().MsgBox(QStringLiteral("Otro puesto ha grabado la oferta %1 mientras tanto: esta oferta se ha "
                                             "grabado con el código %2.")
                                  .arg(tomado, codigo),
                              ui::vbInformation, titulo("Grabar oferta"));
    return true;
}

// Deletes the offer whose code is in A1, the box shown for this operation. Both questions come
// before any change, so a refusal leaves the data and the window as they were. The offer and its
// articles are deleted before the single commit, and the window closes once that is done.
void AsisOfertas::elimina()
{
    if (!session::CompruebaTerminalesAbiertos())
        return;
    if (ui::dialogos().MsgBox(QStringLiteral("¿Está Usted seguro de eliminar la oferta seleccionada?"), ui::vbYesNoCancel,
                              titulo("Eliminar oferta"))
        != ui::vbYes)
        return;
    const QString codigo = ui::CodigoDe(A1);
    try {
        // Its articles go with it: a later offer under the same code starts without them.
        dao::UnitOfWork unidad(data::BaseOfertas);
        data::BaseOfertas->Execute(QStringLiteral("DELETE FROM OfertasTabla WHERE OfCodigo = ?"), {codigo});
        BorraArticulosOferta(codigo);
        unidad.commit();
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(QStringLiteral("La oferta no se ha eliminado: %1").arg(e.description()),
                              ui::vbExclamation, titulo("Eliminar oferta"));
        return;
    }
    close();
}

// Gives the grid its header row and four columns: code, description, family and tick. Column 3 is
// of boolean type, so opcion finds the user's ticks there as text.
void AsisOfertas::PreparaRejillaArticulosOferta()
{
    Grid1->setCols(4);
    Grid1->setRows(1);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    const char *cabeceras[] = {"Código", "Artículo", "Familia", "S"};
    for (int c = 0; c < 4; ++c)
        Grid1->setTextMatrix(0, c, QString::fromUtf8(cabeceras[c]));
    Grid1->setCellAlignment({0, 0, 0, 3}, Qt::AlignCenter);
    Grid1->setColDataType(3, ui::FlexGrid::TypeBoolean);
    // Only the tick is changed here; the articles come from their lookup.
    for (int c = 0; c < 3; ++c)
        Grid1->setColEditable(c, false);
    // Wide enough for a whole code in this font; the description takes the rest.
    Grid1->setColWidth(0, 1500);
    Grid1->setColWidth(2, 800);
    Grid1->setColWidth(3, 300);
    ajustaDescripcion();
    Grid1->setEditable(false);
}

// Gives the description what the other columns leave, with 1000 twips as the least. A viewport of
// 6000 twips leaves 6000 - 2660 = 3340; one of 3000 would leave 340, so 1000 is used. The three
// widths subtracted here must follow those set in PreparaRejillaArticulosOferta.
void AsisOfertas::ajustaDescripcion()
{
    const int resto = ui::PixelesATwips(Grid1->viewport()->width()) - 1500 - 800 - 300 - 60;
    Grid1->setColWidth(1, std::max(1000, resto));
}

// Row 0 is the header, so one row means no articles.
void AsisOfertas::VaciaRejilla() { Grid1->setRows(1); }

// Appends one article without looking for duplicates; the two methods that add from the article
// table ask ArticuloEnOferta first. The tick starts as an empty text, which opcion reads as not
// ticked.
void AsisOfertas::anadeFila(const QString &codigo, const QString &descripcion, const QString &familia)
{
    const int f = Grid1->Rows();
    Grid1->setRows(f + 1);
    Grid1->setTextMatrix(f, 0, codigo);
    Grid1->setTextMatrix(f, 1, descripcion);
    Grid1->setTextMatrix(f, 2, familia);
    Grid1->setTextMatrix(f, 3, QString());
}

// Looks through the rows below the header. The comparison is exact, with no regard for case or
// spaces, so codes should come in as the article table spells them.
bool AsisOfertas::ArticuloEnOferta(const QString &codigo) const
{
    for (int f = 1; f < Grid1->Rows(); ++f)
        if (Grid1->TextMatrix(f, 0) == codigo)
            return true;
    return false;
}

void AsisOfertas::AnadeArticuloOferta(const QString &codigo)
{
    try {
        if (!data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ARTCODIGOINDICE"), {codigo}))
            return;
        // The code is taken from the row found and not from the argument, so that the duplicate
        // test and the grid work with the stored spelling.
        const QString hallado = TextoDeValor(data::RsArticulosTabla->value("ArtCodigo"));
        if (ArticuloEnOferta(hallado))
            return;
        anadeFila(hallado, TextoDeValor(data::RsArticulosTabla->value("Descripcion")),
                  TextoDeValor(data::RsArticulosTabla->value("Familia")));
    } catch (const dao::Error &) {
    }
}

// Adds the family's current articles that the grid does not have yet: of three articles with one
// already listed, two are added. The rows are ordinary article rows and can be removed one by one
// afterwards.
void AsisOfertas::AnadeFamiliaOferta(const QString &familia)
{
    try {
        auto rs = data::BaseArticulos->OpenRecordset(
            QStringLiteral("SELECT ArtCodigo, Descripcion, Familia FROM ArticulosTabla WHERE Familia = ?"),
            dao::RecordsetType::Snapshot, {familia});
        for (; !rs->eof(); rs->MoveNext()) {
            const QString codigo = TextoDeValor(rs->value(0));
            if (!ArticuloEnOferta(codigo))
                anadeFila(codigo, TextoDeValor(rs->value(1)), TextoDeValor(rs->value(2)));
        }
    } catch (const dao::Error &) {
    }
}

// Shows the articles with the description and family saved in the offer, not those in the article
// table today. It appends without a duplicate test, so the grid must be empty, as LeeOferta leaves
// it.
void AsisOfertas::LeeArticulosOferta()
{
    try {
        auto rs = data::BaseOfertas->OpenRecordset(
            QStringLiteral("SELECT OfCodArticulo, OfArtiDescrip, OfArtiFamilia FROM ArticulosPorOferta WHERE OfCodigo = ?"),
            dao::RecordsetType::Dynaset, {Text9->text().trimmed()});
        for (; !rs->eof(); rs->MoveNext())
            anadeFila(TextoDeValor(rs->value(0)), TextoDeValor(rs->value(1)), TextoDeValor(rs->value(2)));
    } catch (const dao::Error &) {
    }
}

// Errors are not caught here: they must reach GuardaOferta or elimina, so that neither goes on to
// its commit.
void AsisOfertas::BorraArticulosOferta(const QString &codigo)
{
    data::BaseOfertas->Execute(QStringLiteral("DELETE FROM ArticulosPorOferta WHERE OfCodigo = ?"), {codigo});
}

// Replaces the stored list as a whole: the old rows are deleted and the grid's rows written again,
// so an article taken out of the grid disappears without any comparison. Rows are saved whether
// ticked or not, since the tick just serves the menu. It must run inside the caller's unit of
// work, or a failure halfway would leave the offer with part of its articles.
void AsisOfertas::GuardaArticulosOferta(const QString &codigo)
{
    BorraArticulosOferta(codigo);
    QSet<QString> escritos; // an article stands once in an offer
    dao::RecordsetRef &rs = data::RsArticulosPorOferta;
    for (int f = 1; f < Grid1->Rows(); ++f) {
        const QString articulo = Grid1->TextMatrix(f, 0);
        // Codes are compared trimmed and in capitals, so "a1 " and "A1" count as one article and
        // the first row is the one written.
        if (escritos.contains(articulo.trimmed().toUpper()))
            continue;
        escritos.insert(articulo.trimmed().toUpper());
        data::GrabaFila(rs, [&] {
            rs->AddNew();
            rs->setValue("OfCodigo", codigo);
            rs->setValue("OfCodArticulo", articulo);
            rs->setValue("OfArtiDescrip", Grid1->TextMatrix(f, 1));
            rs->setValue("OfArtiFamilia", Grid1->TextMatrix(f, 2));
        });
    }
}

// Carries out the tool chosen in the grid's menu. Adding goes through the lookups, and an empty
// answer from them changes nothing; the other tools work on the ticks in column 3.
void AsisOfertas::opcion(const QString &herramienta)
{
    // A ticked cell holds the text "-1"; both "0" and the empty text of a new row count as not
    // ticked.
    const auto tick = [this](int f) { return Grid1->TextMatrix(f, 3) == QLatin1String("-1"); };
    const auto marca = [this](int f, bool on) { Grid1->setTextMatrix(f, 3, on ? QStringLiteral("-1") : QStringLiteral("0")); };
    // This key and the next contain an ñ, so they are compared as UTF-16 literals; QLatin1String
    // would read the letter's UTF-8 bytes as two characters and not match. The keys further down
    // are ASCII and can use it.
    if (herramienta == QStringLiteral("AñadirArticulo")) {
        const QString codigo = EligeEnLista(11, this);
        if (!codigo.isEmpty())
            AnadeArticuloOferta(codigo);
    } else if (herramienta == QStringLiteral("AñadirFamilia")) {
        const QString familia = EligeEnLista(10, this);
        if (!familia.isEmpty())
            AnadeFamiliaOferta(familia);
    } else if (herramienta == QLatin1String("QuitarArticulo")) {
        // Goes from the last row up because removing a row moves up those under it. With rows 2
        // and 3 ticked, going down would remove 2, bring 3 into its place and step over it.
        for (int f = Grid1->Rows() - 1; f >= 1; --f)
            if (tick(f))
                Grid1->RemoveItem(f);
    } else if (herramienta == QLatin1String("Todo") || herramienta == QLatin1String("Nada")) {
        for (int f = 1; f < Grid1->Rows(); ++f)
            marca(f, herramienta == QLatin1String("Todo"));
    } else if (herramienta == QLatin1String("Invertir")) {
        for (int f = 1; f < Grid1->Rows(); ++f)
            marca(f, !tick(f));
    }
}

// Handles the few events of this window that need special treatment and lets the others through.
// Since the filter is on the whole application, objects that are not widgets and widgets of other
// windows are let go first. Returning true ends a key here; false lets it go on to its widget.
bool AsisOfertas::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || w->window() != this)
        return false;
    if (objeto == Grid1->viewport() && evento->type() == QEvent::Resize)
        ajustaDescripcion();
    // A click in the code box starts over with an empty wizard. The event still goes on, so the
    // click places the cursor as usual.
    if (objeto == Text9 && evento->type() == QEvent::MouseButtonPress) {
        LimpiaAsistenteOfertas();
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // The code was read as Enter left it.
    if (objeto == Text9 && enter) {
        // With a code in the box Enter moves to the description; with an empty one the focus
        // stays. The key ends here in both cases.
        if (!Text9->text().trimmed().isEmpty())
            Text10->setFocus();
        return true;
    }
    // In an offer such as 3 x 2, Enter goes back and forth between the two quantities.
    if (enter && objeto == TextCantidad[3]) {
        Text3->setFocus();
        return true;
    }
    if (enter && objeto == Text3) {
        TextCantidad[3]->setFocus();
        return true;
    }
    return false;
}

} // namespace torvex::pos
