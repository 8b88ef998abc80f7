/*
 * Runs the window that edits one row of CAJASTABLA at a time, a till and its defaults, over four
 * tabs. The constructor builds the widgets and declares what each box takes; a code typed,
 * searched for or proposed then goes to LeerCaja, which fills the boxes and enables the tabs.
 * Saving goes the other way: valores() turns the boxes into a map of fields, GrabarCaja writes it,
 * and LimpiaCaja returns the window to having no till. leida_ and cargada_ tie the two halves
 * together, holding the code last read and what its row held then, so they must change with the
 * till on show. Order matters when filling: the printer option for invoices decides which formats
 * are listed, so it is set before the list is loaded and the stored format chosen.
 */
#include "pos/cajas/Cajas.h"

#include "data/Filas.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Movimientos.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Almacenes.h"
#include "data/maestros/Clientes.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/Dispositivos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/AyudasVentana.h"
#include "session/mando/TerminalesAbiertos.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::pos {

namespace {

// A one-character flag or printer choice: any number but 0 is on.
bool encendido(const QVariant &v) { return !v.isNull() && NumeroInicial(v.toString()) != 0; }

// Files of a folder whose names match a pattern, as the folder lists them.
QStringList ficheros(const QString &carpeta, const QString &patron)
{
    // Returns bare names, without the folder. The name filter ignores letter case, so "*.tck" also
    // takes "BAR.TCK"; a folder that does not exist gives an empty list.
    QDir d(carpeta);
    d.setNameFilters({patron});
    d.setFilter(QDir::Files);
    // The order counts: callers preselect the first name, so sorting without regard to case keeps
    // that choice the same however the files are written.
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    return d.entryList();
}

// The folder of the templates, whatever its letter case.
QString carpetaInformes()
{
    // The names are compared one by one because on a case-sensitive file system "INFORMES" and
    // "Informes" are different paths.
    const QDir programa(CarpetaPrograma());
    for (const QString &n : programa.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (n.compare(QLatin1String("INFORMES"), Qt::CaseInsensitive) == 0)
            return programa.filePath(n);
    // No such folder: the usual path is returned all the same, and listing it then gives no files.
    return programa.filePath(QStringLiteral("Informes"));
}

// Captions by field name, handed to CabeEnCampos when a till is saved. The keys must match the
// names valores() puts in its map. Built on the first call and kept, so the reference stays good.
const QHash<QString, QString> &etiquetas()
{
    static const QHash<QString, QString> e{
        {"CAJASCODIGO", "Código"},
        {"CAJASDESCRIPCION", "Descripción"},
        {"CAJASPUBLITEXTO", "Línea 1"},
        {"CAJASBIENVEUNO", "Bienvenida, 1ª Linea"},
        {"CAJASBIENVEDOS", "Bienvenida, 2ª Linea"},
        {"CAJASARTIUNO", "Artículo, 1ª Linea"},
        {"CAJASARTIDOS", "Artículo, 2ª Linea"},
        {"CAJASTOTAL", "Total"},
        {"CAJASENTREGA", "Entrega"},
        {"CAJASCAMBIO", "Cambio"},
        {"CAJASCONFITICKET", "Tickets normales"},
        {"CAJASCONFITICKETFRA", "Tickets de Factura"},
        {"CAJASNOMBRETERMINAL", "G. Dispositivos"},
        {"CAJASCANALFACTURACION", "Canal de facturación habitual"},
        {"CAJASCTACONTABLE", "Cta. Contable"},
    };
    return e;
}

// A maximum of 0 leaves the limit of QLineEdit itself. A read-only box also refuses the focus, so
// Tab goes from one code to the next without stopping at the descriptions between them.
QLineEdit *caja(QWidget *padre, const char *nombre, int maximo = 0, bool soloLectura = false)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    if (maximo > 0)
        c->setMaxLength(maximo);
    if (soloLectura) {
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::NoFocus);
    }
    return c;
}

// The button takes no focus, so a click on it leaves the cursor in the box being filled. The tip
// is read as UTF-8 because the tips carry accents.
QToolButton *boton(QWidget *padre, const char *nombre, const char *consejo, QStyle::StandardPixmap icono)
{
    auto *b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setToolTip(QString::fromUtf8(consejo));
    b->setIcon(padre->style()->standardIcon(icono));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Makes the two printer choices of one printout, 0 for tickets and 1 for normal. The group is
// needed because the three pairs end up in the same box: without it all six buttons would exclude
// each other. Names come out as "Option1_0" and "Option1_1".
void parDeOpciones(QWidget *padre, QRadioButton *(&par)[2], const char *nombre)
{
    auto *grupo = new QButtonGroup(padre);
    for (int i = 0; i < 2; ++i) {
        par[i] = new QRadioButton(i == 0 ? QStringLiteral("Impresora de tickets") : QStringLiteral("Impresora normal"),
                                  padre);
        par[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nombre)).arg(i));
        grupo->addButton(par[i], i);
    }
}

// Ticking one button unticks the other through their group. It emits no clicked, so after choosing
// for OptionFactura the caller has to run CargaFormatosFactura itself.
void eligeOpcion(QRadioButton *(&par)[2], bool normal) { par[normal ? 1 : 0]->setChecked(true); }

// The stored form of a pair, which encendido() reads back: "1" is the normal printer, and "0"
// covers both the ticket printer and a pair with nothing chosen.
QString opcion(QRadioButton *const (&par)[2]) { return par[1]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

// The counterpart of encendido() for tick boxes: what is written here as "1" or "0" reads back as
// on or off.
QString marca(const QCheckBox *c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

// Ends with no till loaded: the lists are filled, but the tabs stay disabled until LeerCaja
// enables them.
Cajas::Cajas(QWidget *padre)
    : VentanaTPV(QStringLiteral("Cajas"), QStringLiteral("Cajas"), QStringLiteral("  Mantenimiento de Cajas"),
                 QStringLiteral("html\\cajas.htm"), padre)
{
    // Comes first: every line after it uses widgets that are created here.
    construye();
    // The window opens with no till: the pages wait for one.
    SSTab1->setCurrentIndex(0);
    Combo4->addItems(ficheros(CarpetaPrograma(), QStringLiteral("*.tck")));
    // Index -1 stands for no choice when the folder holds no such file; the same pattern is used
    // for the other lists that may be empty.
    Combo4->setCurrentIndex(Combo4->count() ? 0 : -1);
    // The list offers 1 to 10, but the box can be typed in and declaraTomas() admits up to 99.
    for (int i = 1; i <= 10; ++i)
        ComboCopias->addItem(QString::number(i));
    ComboCopias->setCurrentIndex(0);
    // The order of the entries is what gets stored: CAJASLECTURAARTICULOS keeps the index, 0 for
    // the keyboard and 1 for the reader. Swapping or inserting entries would change the meaning of
    // stored tills.
    Combo3->addItems({QStringLiteral("Por teclado"), QStringLiteral("Lector de código de barras")});
    Combo3->setCurrentIndex(0);
    PreparaVisor();
    // The limit holds for text set by code too, which is how this read-only box gets its account.
    // 32767 is the QLineEdit default, used when no number of digits is set.
    Text27->setMaxLength(sesion().DigitosCuenta > 0 ? sesion().DigitosCuenta : 32767);
    RellenaCanalesCaja();
    SSTab1->setEnabled(false);
    Check5->setChecked(false);
    // Done by hand because Check5 was already unticked: setChecked(false) changes nothing, so no
    // toggled arrives to disable the panel.
    SSPanel10->setEnabled(false);
}

// Creates the heading and the four pages, then connects them. The pages must exist before the
// connections, since they create the buttons, the options and the grid connected further down.
void Cajas::construye()
{
    Text1 = caja(this, "Text1", 4);
    Text2 = caja(this, "Text2", 35);
    Picture4 = boton(this, "Picture4", "Haga click aquí para búsqueda de Cajas", QStyle::SP_FileDialogContentsView);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The order of the tabs is relied on by number elsewhere: valores() turns to 1 or 3 to show a
    // refused figure, and Enter in Text18 turns to 2.
    SSTab1->addTab(paginaConfiguracion(), QStringLiteral("Configuración"));
    SSTab1->addTab(paginaVisor(), QStringLiteral("Visor"));
    SSTab1->addTab(paginaImpresion(), QStringLiteral("Impresión"));
    SSTab1->addTab(paginaVarios(), QStringLiteral("Varios"));

    auto *cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Código"), this));
    Text1->setFixedWidth(ui::TwipsAPixeles(800));
    cabecera->addWidget(Text1);
    cabecera->addWidget(Picture4);
    cabecera->addWidget(new QLabel(QStringLiteral("Descripción"), this));
    cabecera->addWidget(Text2, 1);
    auto *l = new QVBoxLayout(AreaDatos());
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(cabecera);
    l->addWidget(SSTab1, 1);

    // Text1 and the two boxes with an Enter of their own handle the key themselves.
    DejaPasarEnter(Text1);
    DejaPasarEnter(Text29);
    DejaPasarEnter(Text18);

    connect(Picture4, &QToolButton::clicked, this, &Cajas::buscaCaja);
    // Each search button passes the number of its search and the box that receives the code;
    // busca() then decides by the box which description to show.
    connect(Picture2, &QToolButton::clicked, this, [this] { busca(2, Text6); });
    connect(Picture3, &QToolButton::clicked, this, [this] { busca(88, Text8); });
    connect(Picture5, &QToolButton::clicked, this, [this] { busca(42, Text10); });
    connect(Picture17, &QToolButton::clicked, this, [this] { busca(20, Text49); });
    connect(Picture19, &QToolButton::clicked, this, [this] { busca(56, Text29); });
    const std::pair<QToolButton *, const char *> nuevos[] = {{Picture6, "Almacenes"}, {Picture7, "FPAGO"},
                                                             {Picture8, "GrupMovimientos"}, {Picture11, "Clientes"},
                                                             {Picture18, "AsisGrupos"}};
    // The window name is copied into the lambda, because the loop variable is gone by the time the
    // button is clicked.
    for (const auto &[b, ventana] : nuevos)
        connect(b, &QToolButton::clicked, this, [this, v = QString::fromLatin1(ventana)] { AbreVentana(v); });
    // toggled also fires when code changes the tick, but not when the value stays the same, which
    // is why vaciaDatos() and LeerCaja() set the panel as well.
    connect(Check5, &QCheckBox::toggled, this, [this](bool on) { SSPanel10->setEnabled(on); });
    // clicked comes from the user alone, so loading a till does not reload the formats through
    // here; the code that sets the option calls CargaFormatosFactura itself.
    for (QRadioButton *o : OptionFactura)
        connect(o, &QRadioButton::clicked, this, &Cajas::CargaFormatosFactura);
    // The list is set for the grid as a whole, so it is changed as the current row does: the
    // welcome row has none, and the article row offers the data that a display line may show.
    connect(VSVISOR, &ui::FlexGrid::RowColChange, this, [this] {
        if (VSVISOR->Row() == 1)
            VSVISOR->setComboList(QString());
        else if (VSVISOR->Row() == 2)
            VSVISOR->setComboList(QStringLiteral("|Descripción|Precio|Importe|Total"));
    });
    // After the pages, because it declares boxes and grid columns that they create.
    declaraTomas();
    resize(ui::TwipsAPixeles(9600), ui::TwipsAPixeles(6400, Qt::Vertical));
}

// Says what each box takes and what follows once a code has been read from it. A lookup answers
// true to accept the code and false, by way of noExiste(), when nothing has that code.
void Cajas::declaraTomas()
{
    // Every code is filled out and looked up however its box is left; one
    // that names nothing is said, and kept to be mended.
    ui::LeeCodigo(Text1, ui::Codigo(QStringLiteral("caja"), 4), [this](const QString &codigo) {
        // An empty code reads nothing and leaves the window as it is.
        if (!codigo.isEmpty())
            LeerCaja(codigo);
        // A code with no row is accepted too: it is a new till, and LeerCaja fills the window for
        // it.
        return true;
    });
    // These four share muestraCodigoDe(), which tells them apart by the box. The lengths given
    // below match the limits of the boxes: 10 characters for the customer, 4 for the rest.
    const std::pair<QLineEdit *, const char *> codigos[] = {
        {Text6, "almacén"}, {Text8, "forma de pago"}, {Text10, "grupo de movimientos"}, {Text49, "cliente"}};
    for (const auto &[c, clase] : codigos)
        ui::LeeCodigo(c, ui::Codigo(QString::fromUtf8(clase), c == Text49 ? 10 : 4),
                      [this, c](const QString &codigo) { return muestraCodigoDe(c, codigo); });
    // Handled apart from the other codes because LeerGrupoDispositivos() takes the code from the
    // box itself and looks it up with a query of its own.
    ui::LeeCodigo(Text29, ui::Codigo(QStringLiteral("grupo de dispositivos"), 4), [this](const QString &codigo) {
        if (codigo.isEmpty()) {
            Text28->clear();
            return true;
        }
        if (LeerGrupoDispositivos())
            return true;
        // The failed lookup has emptied the box, so the code is put back for the user to correct.
        Text29->setText(codigo);
        return noExiste(QStringLiteral("el grupo de dispositivos"), codigo);
    });
    for (QWidget *t : std::initializer_list<QWidget *>{Text2, Text14, Text15, Text16, Text17, Text18, Combo4, Combo5})
        ui::LeeTexto(t);
    // Allows more copies than the list shows: 25 can be typed although the entries end at 10.
    ui::LeeComo(ComboCopias, ui::Entero(1, 99));
    // Columns 1 and 2 hold the two display lines as free text; column 0 is fixed and carries the
    // row names.
    VSVISOR->setColTexto(1);
    VSVISOR->setColTexto(2);
}

// Builds the page of default codes, each row with its code, a search button, a button that opens
// the window to create one, and the description. The page is made without a parent because addTab
// takes it over.
QWidget *Cajas::paginaConfiguracion()
{
    auto *p = new QWidget;
    Text6 = caja(p, "Text6", 4);
    Text7 = caja(p, "Text7", 0, true);
    Text8 = caja(p, "Text8", 4);
    Text9 = caja(p, "Text9", 0, true);
    Text10 = caja(p, "Text10", 4);
    Text11 = caja(p, "Text11", 0, true);
    Text29 = caja(p, "Text29", 4);
    Text28 = caja(p, "Text28", 0, true);
    Text49 = caja(p, "Text49", 10);
    Text51 = caja(p, "Text51", 0, true);
    // Read-only: the account is not typed but comes from the customer chosen in Text49, or from
    // the till's own row.
    Text27 = caja(p, "Text27", 0, true);
    const auto lupa = QStyle::SP_FileDialogContentsView;
    const auto nuevo = QStyle::SP_FileDialogNewFolder;
    Picture2 = boton(p, "Picture2", "Haga click aquí para búsqueda de almacén", lupa);
    Picture3 = boton(p, "Picture3", "Haga click aquí para búsqueda de formas de pago", lupa);
    Picture5 = boton(p, "Picture5", "Haga click aquí para búsqueda de movimientos de remanente", lupa);
    Picture19 = boton(p, "Picture19", "Haga click aquí para búsqueda de Grupos de Dispositivos", lupa);
    Picture17 = boton(p, "Picture17", "Haga click aquí para búsqueda de Clientes", lupa);
    Picture6 = boton(p, "Picture6", "Haga click aquí para crear un nuevo Almacén", nuevo);
    Picture7 = boton(p, "Picture7", "Haga click aquí para crear una nueva Forma de Pago", nuevo);
    Picture8 = boton(p, "Picture8", "Haga click aquí para crear un nuevo Grupo de Movimientos", nuevo);
    Picture18 = boton(p, "Picture18", "Haga click aquí para crear un nuevo Grupo de Dispositivos", nuevo);
    Picture11 = boton(p, "Picture11", "Haga click aquí para crear un nuevo Cliente", nuevo);
    auto *marco = new QGroupBox(QStringLiteral("Valores Predeterminados"), p);
    auto *g = new QGridLayout(marco);
    // One entry for each row of the grid, so a new default code needs its widgets above and a line
    // here. The width is in twips; the customer gets more room for its 10 characters.
    const struct {
        const char *etiqueta;
        QLineEdit *codigo;
        QToolButton *buscar, *crear;
        QLineEdit *nombre;
        int ancho;
    } filas[] = {{"Almacén", Text6, Picture2, Picture6, Text7, 800},
                 {"Forma Pago", Text8, Picture3, Picture7, Text9, 800},
                 {"G. Mov. Rem.", Text10, Picture5, Picture8, Text11, 800},
                 {"G. Dispositivos", Text29, Picture19, Picture18, Text28, 800},
                 {"Cliente", Text49, Picture17, Picture11, Text51, 1500}};
    int f = 0;
    for (const auto &fila : filas) {
        fila.codigo->setFixedWidth(ui::TwipsAPixeles(fila.ancho));
        g->addWidget(new QLabel(QString::fromUtf8(fila.etiqueta), marco), f, 0);
        g->addWidget(fila.codigo, f, 1);
        g->addWidget(fila.buscar, f, 2);
        g->addWidget(fila.crear, f, 3);
        g->addWidget(fila.nombre, f, 4);
        ++f;
    }
    // f has been left at the row after the last one in the table, so the account falls below the
    // codes however many there are.
    g->addWidget(new QLabel(QStringLiteral("Cta. Contable"), marco), f, 0);
    g->addWidget(Text27, f, 1, 1, 4);
    g->setColumnStretch(4, 1);
    auto *l = new QVBoxLayout(p);
    l->addWidget(marco);
    l->addStretch(1);
    return p;
}

// Builds the page of the customer display: advertising above, messages below. The texts of the
// messages are spread over the grid and the three boxes beside it.
QWidget *Cajas::paginaVisor()
{
    auto *p = new QWidget;
    Check5 = new QCheckBox(QStringLiteral("Activar publicidad"), p);
    Check5->setObjectName(QStringLiteral("Check5"));
    // The advertising boxes sit in a frame of their own so that one call enables or disables them
    // all; Check5 stays outside it, or it could not be ticked again.
    SSPanel10 = new QFrame(p);
    SSPanel10->setObjectName(QStringLiteral("SSPanel10"));
    SSPanel10->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Text13 = caja(SSPanel10, "Text13", 4);
    // The range matches the four characters the box admits.
    ui::LeeComo(Text13, ui::Entero(0, 9999));
    Text13->setAlignment(Qt::AlignLeft);
    Text14 = caja(SSPanel10, "Text14", 35);
    Text15 = caja(SSPanel10, "Text15");
    auto *gp = new QGridLayout(SSPanel10);
    gp->addWidget(new QLabel(QStringLiteral("Tiempo de Activación"), SSPanel10), 0, 0);
    gp->addWidget(Text13, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Línea 1"), SSPanel10), 1, 0);
    gp->addWidget(Text14, 1, 1);
    gp->addWidget(new QLabel(QStringLiteral("Línea 2"), SSPanel10), 2, 0);
    gp->addWidget(Text15, 2, 1);
    auto *publicidad = new QGroupBox(QStringLiteral(" Publicidad"), p);
    auto *lp = new QVBoxLayout(publicidad);
    lp->addWidget(Check5);
    lp->addWidget(SSPanel10);

    VSVISOR = new ui::FlexGrid(p);
    VSVISOR->setObjectName(QStringLiteral("VSVISOR"));
    // Three by three with one fixed row and one fixed column leaves four cells to edit, rows 1 and
    // 2 by columns 1 and 2. vaciaDatos(), LeerCaja() and valores() address them by those numbers.
    VSVISOR->setRows(3);
    VSVISOR->setCols(3);
    VSVISOR->setFixedRows(1);
    VSVISOR->setFixedCols(1);
    VSVISOR->setEditable(true);
    VSVISOR->setFixedWidth(ui::TwipsAPixeles(3585) + 4);
    VSVISOR->setFixedHeight(ui::TwipsAPixeles(1000, Qt::Vertical));
    Text16 = caja(p, "Text16", 20);
    Text17 = caja(p, "Text17", 20);
    Text18 = caja(p, "Text18", 20);
    auto *textos = new QGridLayout;
    textos->addWidget(new QLabel(QStringLiteral("Total"), p), 0, 0);
    textos->addWidget(Text16, 0, 1);
    textos->addWidget(new QLabel(QStringLiteral("Entrega"), p), 1, 0);
    textos->addWidget(Text17, 1, 1);
    textos->addWidget(new QLabel(QStringLiteral("Cambio"), p), 2, 0);
    textos->addWidget(Text18, 2, 1);
    auto *mensajes = new QGroupBox(QStringLiteral(" Mensajes"), p);
    auto *lm = new QHBoxLayout(mensajes);
    lm->addWidget(VSVISOR);
    lm->addLayout(textos, 1);

    auto *l = new QVBoxLayout(p);
    l->addWidget(publicidad);
    l->addWidget(mensajes);
    l->addStretch(1);
    return p;
}

// Builds the page of formats, copies and destination printers.
QWidget *Cajas::paginaImpresion()
{
    auto *p = new QWidget;
    const auto combo = [p](const char *nombre) {
        auto *c = new QComboBox(p);
        c->setObjectName(QString::fromLatin1(nombre));
        // Editable so that a stored format whose file is no longer in the folder can still be
        // shown and saved; a fixed list would ignore a name it does not hold. valores() also needs
        // the line edit that only an editable box has.
        c->setEditable(true);
        // Enter on a typed name does not add it to the list, which goes on showing just what was
        // loaded.
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    Combo4 = combo("Combo4");
    Combo5 = combo("Combo5");
    ComboCopias = combo("ComboCopias");
    auto *formatos = new QGroupBox(QStringLiteral("Formatos de Impresión predeterminados"), p);
    auto *gf = new QGridLayout(formatos);
    gf->addWidget(new QLabel(QStringLiteral("Tickets normales"), formatos), 0, 0);
    gf->addWidget(Combo4, 0, 1);
    gf->addWidget(new QLabel(QStringLiteral("Tickets de Factura"), formatos), 1, 0);
    gf->addWidget(Combo5, 1, 1);
    gf->addWidget(new QLabel(QStringLiteral("Nº de Copias: "), formatos), 2, 0);
    gf->addWidget(ComboCopias, 2, 1);
    gf->setColumnStretch(1, 1);

    // Each caption stands over the field the terminal reads for that printout.
    auto *destino = new QGroupBox(QStringLiteral("Impresora de destino"), p);
    auto *gd = new QGridLayout(destino);
    // Pointers to the member arrays, since parDeOpciones() has to fill the members themselves and
    // not copies of them.
    const std::pair<QRadioButton *(*)[2], const char *> pares[] = {
        {&Option1, "En Arqueos"}, {&Option2, "En Cierres"}, {&OptionFactura, "En Facturas"}};
    // Runs parallel to the table above: name i belongs to pair i, and both go to column i.
    const char *nombres[] = {"Option1", "Option2", "OptionFactura"};
    for (int i = 0; i < 3; ++i) {
        parDeOpciones(destino, *pares[i].first, nombres[i]);
        gd->addWidget(new QLabel(QString::fromLatin1(pares[i].second), destino), 0, i);
        gd->addWidget((*pares[i].first)[0], 1, i);
        gd->addWidget((*pares[i].first)[1], 2, i);
    }
    auto *l = new QVBoxLayout(p);
    l->addWidget(formatos);
    l->addWidget(destino);
    l->addStretch(1);
    return p;
}

// Builds the page of events and other values. Its lists are left empty here: the constructor fills
// Combo3, and RellenaCanalesCaja() fills Combo1.
QWidget *Cajas::paginaVarios()
{
    auto *p = new QWidget;
    const auto marcaCon = [p](const char *nombre, const char *texto) {
        auto *c = new QCheckBox(QString::fromUtf8(texto), p);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    Check2 = marcaCon("Check2", "Aviso de stock insuficiente");
    Check3 = marcaCon("Check3", "Imprimir tickets al cobrar");
    Check6 = marcaCon("Check6", "Permitir el cambio de usuario al cobrar");
    auto *eventos = new QGroupBox(QStringLiteral("Eventos"), p);
    auto *le = new QVBoxLayout(eventos);
    for (QCheckBox *c : {Check2, Check3, Check6})
        le->addWidget(c);
    // Not editable, unlike the format lists: a series can be chosen from the entries but not
    // typed.
    Combo1 = new QComboBox(p);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo3 = new QComboBox(p);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Text12 = caja(p, "Text12", 35);
    ui::LeeComo(Text12, ui::Importe(2));
    Text12->setAlignment(Qt::AlignRight);
    auto *otros = new QGroupBox(QStringLiteral("Otros"), p);
    auto *go = new QGridLayout(otros);
    go->addWidget(new QLabel(QStringLiteral("Canal de facturación habitual"), otros), 0, 0);
    go->addWidget(Combo1, 0, 1);
    go->addWidget(new QLabel(QStringLiteral("Introducción de artículos:"), otros), 1, 0);
    go->addWidget(Combo3, 1, 1);
    go->addWidget(new QLabel(QStringLiteral("Remanente en caja (€)"), otros), 2, 0);
    go->addWidget(Text12, 2, 1);
    go->setColumnStretch(1, 1);
    auto *l = new QVBoxLayout(p);
    l->addWidget(eventos);
    l->addWidget(otros);
    l->addStretch(1);
    return p;
}

// Writes the fixed headings and the widths of the grid. They stay for the life of the window, as
// vaciaDatos() empties just the four inner cells.
void Cajas::PreparaVisor()
{
    VSVISOR->setTextMatrix(0, 1, QStringLiteral("1ª Linea"));
    VSVISOR->setTextMatrix(0, 2, QStringLiteral("2ª Linea"));
    VSVISOR->setTextMatrix(1, 0, QStringLiteral("Bienvenida"));
    VSVISOR->setTextMatrix(2, 0, QStringLiteral("Artículo"));
    const double w = 3585; // the grid's design width in twips
    // A third of 3585 is 1195, so the columns get 995, 1295 and 1295 twips, which add up to 3585
    // again: what the name column gives up goes to the two text columns.
    VSVISOR->setColWidth(0, int(std::lround(w / 3 - 200)));
    VSVISOR->setColWidth(1, int(std::lround(w / 3 + 100)));
    VSVISOR->setColWidth(2, int(std::lround(w / 3 + 100)));
}

// Lists the billing series as "IdContador | Noserie". The code must stay in front, because
// LeerCaja compares the first two characters when the whole entry is not found.
void Cajas::RellenaCanalesCaja()
{
    Combo1->clear();
    try {
        auto rs = data::BaseContadores->OpenRecordset(QStringLiteral("SELECT * FROM CONTADORTABLA"),
                                                      dao::RecordsetType::Dynaset);
        for (; !rs->eof(); rs->MoveNext())
            Combo1->addItem(TextoDeValor(rs->value("IdContador")) + QStringLiteral(" | ") + TextoDeValor(rs->value("Noserie")));
        rs->Close();
    } catch (const dao::Error &) {
    }
    // Also reached after a database error, with whatever entries were read by then; with none,
    // nothing is chosen.
    Combo1->setCurrentIndex(Combo1->count() ? 0 : -1);
}

// Lists the invoice formats for the printer chosen: FACT*.rpt from the reports folder for the
// normal one, *.fct from the program folder for tickets. It replaces the list and picks the first
// file, so a stored format has to be set after this call, never before.
void Cajas::CargaFormatosFactura()
{
    Puntero ocupado;
    Combo5->clear();
    if (OptionFactura[1]->isChecked())
        Combo5->addItems(ficheros(carpetaInformes(), QStringLiteral("FACT*.rpt")));
    else
        Combo5->addItems(ficheros(CarpetaPrograma(), QStringLiteral("*.fct")));
    Combo5->setCurrentIndex(Combo5->count() ? 0 : -1);
}

// Looks up the code now in Text29 and shows its name in Text28. A code without a row and a
// database error end alike: both boxes emptied and false returned. A caller that wants to keep the
// typed code must put it back.
bool Cajas::LeerGrupoDispositivos()
{
    const QString codigo = Text29->text().trimmed();
    try {
        auto rs = data::BaseDispositivos->OpenRecordset(
            QStringLiteral("SELECT DispGrpNombre FROM GruposTabla WHERE DispGrpCodigo = ?"), dao::RecordsetType::Snapshot,
            {codigo});
        if (!rs->eof()) {
            Text28->setText(TextoDeValor(rs->value(0)));
            return true;
        }
    } catch (const dao::Error &) {
    }
    Text29->clear();
    Text28->clear();
    return false;
}

// Returns false in every case so that a lookup can show the message and refuse the code in one
// statement. The first argument carries its article: "el almacén" and "0007" give "No existe el
// almacén «0007»".
bool Cajas::noExiste(const QString &que, const QString &codigo)
{
    ui::dialogos().MsgBox(QStringLiteral("No existe %1 «%2». Búsquelo con la lupa de su casilla.").arg(que, codigo),
                          ui::vbExclamation, TituloMensajes());
    return false;
}

namespace {

// Seeks a code on a table and shows it as stored with its description;
// a code that is not there empties the boxes.
bool muestraCodigo(const dao::RecordsetRef &rs, const char *indice, const QString &codigo,
                   std::initializer_list<std::pair<const char *, QLineEdit *>> cajas)
{
    // The boxes are written while the row is being read, so an error halfway could leave some of
    // them filled; it is counted as not found, and the loop at the end empties them all.
    bool hallado = false;
    try {
        // The seek moves the recordset it is given to the row found, and the values are then read
        // from there, so nothing may move that recordset in between.
        hallado = data::BuscaFila(rs, QString::fromLatin1(indice), {codigo.trimmed()});
        if (hallado)
            for (const auto &[campo, c] : cajas)
                c->setText(TextoDeValor(rs->value(campo)));
    } catch (const dao::Error &) {
        hallado = false;
    }
    if (!hallado)
        for (const auto &[campo, c] : cajas)
            c->clear();
    return hallado;
}

} // namespace

// This and the next three differ in the table, the index and the boxes. Each writes the code box
// as well as the description, so a miss empties the typed code too.
bool Cajas::MuestraAlmacenCaja(const QString &codigo)
{
    return muestraCodigo(data::RsALMACEN, "ALMACENINDICE", codigo, {{"ALMCODIGO", Text6}, {"ALMDESCRI", Text7}});
}

bool Cajas::MuestraFormaPagoCaja(const QString &codigo)
{
    return muestraCodigo(data::RsFORMASPAGO, "FORMASPAGOINDICE", codigo, {{"FORMCODIGO", Text8}, {"FORMDESCRI", Text9}});
}

bool Cajas::MuestraGrupoMovimientosCaja(const QString &codigo)
{
    return muestraCodigo(data::RsGRUPOS, "GRUPOSINDICE", codigo, {{"CODGRUP", Text10}, {"DESCRIPCIONGRUP", Text11}});
}

// Fills a third box, the account. A miss empties it as well, so a caller that wants to keep the
// account shown must save it first.
bool Cajas::MuestraClienteCaja(const QString &codigo)
{
    return muestraCodigo(data::RsClientesTabla, "CliCodigoIndice", codigo,
                  {{"CliCodigo", Text49}, {"CliNombre", Text51}, {"CliPGC", Text27}});
}

// Returns every box to its starting value. With codigo false the code stays in Text1, as LeerCaja
// needs while it fills the window for that very code. leida_ and cargada_ are left alone; that is
// up to the callers.
void Cajas::vaciaDatos(bool codigo)
{
    SSTab1->setCurrentIndex(0);
    for (auto *par : {&Option2, &Option1, &OptionFactura})
        eligeOpcion(*par, false);
    // After the options have been set back to tickets, since the list depends on OptionFactura.
    CargaFormatosFactura();
    Combo4->setCurrentIndex(Combo4->count() ? 0 : -1);
    for (QLineEdit *c : {Text18, Text17, Text16})
        c->clear();
    for (int f = 1; f <= 2; ++f)
        for (int c = 1; c <= 2; ++c)
            VSVISOR->setTextMatrix(f, c, QString());
    Check5->setChecked(false);
    SSPanel10->setEnabled(false);
    for (QLineEdit *c : {Text15, Text14, Text13})
        c->clear();
    Check3->setChecked(false);
    Check2->setChecked(false);
    for (QLineEdit *c : {Text12, Text11, Text10, Text9, Text8, Text7, Text6, Text49, Text51, Text27, Text29, Text28, Text2})
        c->clear();
    if (codigo)
        Text1->clear();
    Combo1->setCurrentIndex(Combo1->count() ? 0 : -1);
    Combo3->setCurrentIndex(0);
    ComboCopias->setCurrentIndex(0);
    Check6->setChecked(false);
}

// Leaves the window as it opened: empty, tabs disabled, cursor in the code. Forgetting leida_ and
// cargada_ matters as much as emptying the boxes, or a later save could be matched with the till
// shown before.
void Cajas::LimpiaCaja()
{
    Puntero ocupado;
    vaciaDatos(true);
    SSTab1->setEnabled(false);
    leida_.clear();
    cargada_.reset();
    Text1->setFocus();
}

namespace {

// The till of the lowest code: the one a new till starts like.
std::optional<QVariantMap> primeraCaja()
{
    // The order is that of the text, which agrees with the number for codes filled out to four
    // digits: "0002" comes before "0010". An empty table or a database error gives no till.
    try {
        dao::RecordsetRef rs =
            data::BaseCajas->OpenRecordset(QStringLiteral("SELECT CAJASCODIGO FROM CAJASTABLA ORDER BY CAJASCODIGO LIMIT 1"),
                                           dao::RecordsetType::Snapshot);
        const QString codigo = rs->eof() ? QString() : rs->value(0).toString();
        rs->Close();
        if (!codigo.isEmpty())
            return data::LeeCaja(codigo);
    } catch (const dao::Error &) {
    }
    return std::nullopt;
}

// The highest till code that is a number, plus one, in four digits.
QString siguienteCodigo()
{
    // Codes with letters are passed over: "0001", "0007" and "BAR" give "0008". With no numeric
    // code at all the count starts from 0 and gives "0001".
    qint64 mayor = 0;
    try {
        dao::RecordsetRef rs = data::BaseCajas->OpenRecordset(QStringLiteral("SELECT CAJASCODIGO FROM CAJASTABLA"),
                                                              dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext()) {
            bool numero = false;
            const qint64 n = rs->value(0).toString().trimmed().toLongLong(&numero);
            if (numero)
                mayor = std::max(mayor, n);
        }
        rs->Close();
    } catch (const dao::Error &) {
    }
    return session::RellenaConCeros(QString::number(mayor + 1), 4, 0);
}

} // namespace

// Proposes a code and lets LeerCaja find that it has no row, which fills the window from the first
// till. Nothing is stored until GrabarCaja; the cursor goes to the description because it is the
// one thing left to type.
void Cajas::NuevaCaja()
{
    LimpiaCaja();
    Text1->setText(siguienteCodigo());
    LeerCaja(Text1->text());
    Text2->setFocus();
}

// Shows the till of a code, or a new one with the settings of the first till. Everything is
// emptied first, so a field that is null in the row keeps its starting value instead of the
// previous till's.
void Cajas::LeerCaja(const QString &codigo)
{
    // What the window showed of another till must never pass to this one.
    vaciaDatos(false);
    SSTab1->setEnabled(true);
    leida_ = codigo.trimmed();
    // Taken for the code asked for, not for the first till that may fill the boxes below;
    // GrabarCaja passes it on as what was read for this code.
    cargada_ = data::ValoresDeFila(data::RsCAJASTABLA, QStringLiteral("CAJASINDICE"), {leida_});
    std::optional<QVariantMap> fila = data::LeeCaja(leida_);
    // A new till prints, shows and charges as the first does, under its own name.
    const bool nueva = !fila;
    if (nueva)
        fila = primeraCaja();
    // No till stored yet: the window stays empty but enabled, so that the first one can be
    // entered.
    if (!fila)
        return;
    const QVariantMap &r = *fila;
    // A field that is not in the row gives an invalid QVariant, which also counts as null, so the
    // isNull() tests below cover both cases.
    const auto v = [&r](const char *campo) { return r.value(QString::fromLatin1(campo)); };
    Text2->setText(TextoDeValor(v("CAJASDESCRIPCION")));
    Text6->setText(TextoDeValor(v("CAJASALMACEN")));
    // The lookup replaces the code with the one stored in its own table and adds the description.
    // Its result is not used, so a code that is not found empties both boxes without a message.
    // The next two codes work the same way.
    if (!Text6->text().trimmed().isEmpty())
        MuestraAlmacenCaja(Text6->text().trimmed());
    Text8->setText(TextoDeValor(v("CAJASFPAGO")));
    if (!Text8->text().trimmed().isEmpty())
        MuestraFormaPagoCaja(Text8->text().trimmed());
    Text10->setText(TextoDeValor(v("CAJASGRUMOVI")));
    if (!Text10->text().trimmed().isEmpty())
        MuestraGrupoMovimientosCaja(Text10->text().trimmed());
    Check2->setChecked(encendido(v("CAJASAVISASTOCK")));
    Check3->setChecked(encendido(v("CAJASIMPRIMETICCOBRAR")));
    // An amount as it was typed: "1,00" reads back as "1,00".
    if (!v("CAJASREMANENTE").isNull())
        ui::MuestraCifra(Text12, v("CAJASREMANENTE").toDouble());
    Check5->setChecked(encendido(v("CAJASACTIVARPUBLI")));
    // Set directly, since Check5 sends no toggled when the new value equals the one it had.
    SSPanel10->setEnabled(Check5->isChecked());
    if (!v("CAJASTIEMPOPUBLI").isNull())
        ui::MuestraCifra(Text13, v("CAJASTIEMPOPUBLI").toDouble());
    Text14->setText(TextoDeValor(v("CAJASPUBLITEXTO")));
    Text15->setText(TextoDeValor(v("CAJASPUBLITEXTOMOVIL")));
    VSVISOR->setTextMatrix(1, 1, TextoDeValor(v("CAJASBIENVEUNO")));
    VSVISOR->setTextMatrix(1, 2, TextoDeValor(v("CAJASBIENVEDOS")));
    VSVISOR->setTextMatrix(2, 1, TextoDeValor(v("CAJASARTIUNO")));
    VSVISOR->setTextMatrix(2, 2, TextoDeValor(v("CAJASARTIDOS")));
    Text16->setText(TextoDeValor(v("CAJASTOTAL")));
    Text17->setText(TextoDeValor(v("CAJASENTREGA")));
    Text18->setText(TextoDeValor(v("CAJASCAMBIO")));
    if (!v("CAJASNUMEROCOPIAS").isNull())
        ComboCopias->setCurrentText(TextoDeValor(v("CAJASNUMEROCOPIAS")));
    // The three options come before the formats: OptionFactura decides which files
    // CargaFormatosFactura() lists, and that call picks the first of them, so the stored format
    // has to be set last.
    eligeOpcion(Option1, encendido(v("CAJASIMPARQUEOS")));
    eligeOpcion(Option2, encendido(v("CAJASIMPCIERRES")));
    eligeOpcion(OptionFactura, encendido(v("CAJASIMPFACTURAS")));
    CargaFormatosFactura();
    if (!v("CAJASCONFITICKET").isNull())
        Combo4->setCurrentText(TextoDeValor(v("CAJASCONFITICKET")));
    if (!v("CAJASCONFITICKETFRA").isNull())
        Combo5->setCurrentText(TextoDeValor(v("CAJASCONFITICKETFRA")));
    Text49->setText(TextoDeValor(v("CAJASCODIGOCLIENTE")));
    // The till's tickets are invoiced to its customer and posted to the
    // customer's account: that is the one shown (and stored with the till),
    // the stored one only for a customer the window cannot find.
    Text27->setText(TextoDeValor(v("CAJASCTACONTABLE")));
    if (!Text49->text().trimmed().isEmpty()) {
        // Kept aside because a customer that is not found empties Text27. It is put back below
        // whenever the account ends up blank, which includes a customer that exists but has no
        // account.
        const QString guardada = Text27->text();
        MuestraClienteCaja(Text49->text().trimmed());
        if (Text27->text().trimmed().isEmpty())
            Text27->setText(guardada);
    }
    // The name of the group comes from the till's own row, without a lookup in the table of
    // groups.
    Text29->setText(TextoDeValor(v("CAJASTIPOTERMINAL")));
    Text28->setText(TextoDeValor(v("CAJASNOMBRETERMINAL")));
    // The series by its whole entry, else by its code: readers take the
    // first two characters, and the default till stores the code alone.
    const QString canal = TextoDeValor(v("CAJASCANALFACTURACION"));
    // A whole entry such as "01 | A" is found at once. A stored "01" is not, so the loop compares
    // two characters and stops at the first entry that begins so. If none does, the choice made by
    // vaciaDatos() stays.
    int i = canal.isEmpty() ? -1 : Combo1->findText(canal, Qt::MatchExactly);
    for (int k = 0; i < 0 && !canal.isEmpty() && k < Combo1->count(); ++k)
        if (Combo1->itemText(k).left(2) == canal.left(2))
            i = k;
    if (i >= 0)
        Combo1->setCurrentIndex(i);
    Check6->setChecked(encendido(v("CAJASCAMBIOUSUARIO")));
    // Any other value, an empty one included, leaves the keyboard chosen, as vaciaDatos() set it.
    const QString lectura = TextoDeValor(v("CAJASLECTURAARTICULOS")).trimmed();
    if (lectura == QLatin1String("0") || lectura == QLatin1String("1"))
        Combo3->setCurrentIndex(lectura.toInt());
    // The description shown so far is that of the first till. Emptying it makes the user give one,
    // as GrabarCaja refuses a till without it.
    if (nueva)
        Text2->clear();
}

// Gathers the boxes into a map of field names and values, or returns nothing if one of them is
// refused. It writes nothing to the table, so the caller can still check the map and give up.
std::optional<QVariantMap> Cajas::valores()
{
    QVariantMap m;
    if (!ui::CajasAdmitidas(this))
        return std::nullopt;
    // Number boxes: a text that is not a number is refused; an empty one
    // leaves the stored value (a new till: the table's 0).
    const std::pair<QLineEdit *, const char *> numeros[] = {{Text12, "CAJASREMANENTE"}, {Text13, "CAJASTIEMPOPUBLI"}};
    for (const auto &[c, campo] : numeros) {
        // Left out of the map altogether, not stored as 0.
        if (c->text().trimmed().isEmpty())
            continue;
        const auto n = ui::CifraDe(c);
        if (!n) {
            ui::AdmiteTecleado(c->text(), *ui::TipoDeCaja(c));
            // The page is turned first so that the box is in view when it takes the focus: the
            // advertising time is on tab 1, the cash amount on tab 3.
            SSTab1->setCurrentIndex(c == Text13 ? 1 : 3);
            c->setFocus();
            return std::nullopt;
        }
        m.insert(QString::fromLatin1(campo), *n);
    }
    // Stores a value as text, flags included; the three numeric fields go into the map directly to
    // keep their type.
    const auto t = [&m](const char *campo, const QString &valor) { m.insert(QString::fromLatin1(campo), valor); };
    // Trimmed as leida_ is, so that GrabarCaja compares like with like.
    t("CAJASCODIGO", Text1->text().trimmed());
    t("CAJASDESCRIPCION", Text2->text());
    t("CAJASALMACEN", Text6->text());
    t("CAJASFPAGO", Text8->text());
    t("CAJASGRUMOVI", Text10->text());
    t("CAJASAVISASTOCK", marca(Check2));
    t("CAJASIMPRIMETICCOBRAR", marca(Check3));
    t("CAJASACTIVARPUBLI", marca(Check5));
    t("CAJASPUBLITEXTO", Text14->text());
    t("CAJASPUBLITEXTOMOVIL", Text15->text());
    t("CAJASBIENVEUNO", VSVISOR->TextMatrix(1, 1));
    t("CAJASBIENVEDOS", VSVISOR->TextMatrix(1, 2));
    t("CAJASARTIUNO", VSVISOR->TextMatrix(2, 1));
    t("CAJASARTIDOS", VSVISOR->TextMatrix(2, 2));
    t("CAJASTOTAL", Text16->text());
    t("CAJASENTREGA", Text17->text());
    t("CAJASCAMBIO", Text18->text());
    t("CAJASCONFITICKET", Combo4->currentText());
    t("CAJASCONFITICKETFRA", Combo5->currentText());
    m.insert(QStringLiteral("CAJASNUMEROCOPIAS"), ui::CifraOCero(ComboCopias->lineEdit()));
    t("CAJASIMPARQUEOS", opcion(Option1));
    t("CAJASIMPCIERRES", opcion(Option2));
    t("CAJASIMPFACTURAS", opcion(OptionFactura));
    t("CAJASCODIGOCLIENTE", Text49->text());
    t("CAJASCTACONTABLE", Text27->text());
    t("CAJASTIPOTERMINAL", Text29->text());
    t("CAJASNOMBRETERMINAL", Text28->text());
    // The whole entry is stored, which is the form LeerCaja looks for first.
    t("CAJASCANALFACTURACION", Combo1->currentText());
    // With nothing chosen the index is -1, which is stored as "0", the keyboard.
    t("CAJASLECTURAARTICULOS", QString::number(std::max(0, Combo3->currentIndex())));
    t("CAJASCAMBIOUSUARIO", marca(Check6));
    return m;
}

// Checks, gathers and writes the till, in that order. Each refusal returns with the window
// untouched, so the user can mend the box and save again; only a successful save empties it.
void Cajas::GrabarCaja()
{
    Puntero ocupado;
    const QString codigo = Text1->text().trimmed();
    if (codigo.isEmpty() || Text2->text().trimmed().isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("Debe introducir un código de caja y una descripción para poder "
                                             "almacenar cajas en la base de datos"),
                              ui::vbInformation, TituloMensajes());
        return;
    }
    const std::optional<QVariantMap> m = valores();
    // The order of the test matters: the map is looked into only once it is known to exist.
    if (!m || !CabeEnCampos(data::RsCAJASTABLA, *m, etiquetas()))
        return;
    // The values read earlier are passed only if the code in the box is still the one they belong
    // to. If "0003" was read and the box now says "0005", none are passed, and the row of 0003 is
    // not taken for that of 0005.
    if (!GrabaFila(data::RsCAJASTABLA, QStringLiteral("CAJASINDICE"), codigo, codigo == leida_ ? cargada_ : std::nullopt,
                   *m, QStringLiteral("la caja")))
        return;
    LimpiaCaja();
}

// Does nothing without a code, and empties the window only when the deletion reports success;
// otherwise the till stays on show.
void Cajas::BorraCaja()
{
    if (Text1->text().trimmed().isEmpty())
        return;
    if (data::BorraFila(data::RsCAJASTABLA, QStringLiteral("CAJASINDICE"), {Text1->text()}))
        LimpiaCaja();
}

// Receives the commands of the window and hands each to its method.
void Cajas::Orden(Comando c)
{
    switch (c) {
    case Nuevo:
        NuevaCaja();
        break;
    case Grabar:
        GrabarCaja();
        break;
    // The deletion goes ahead only if the check on open terminals returns true.
    case Borrar:
        if (session::CompruebaTerminalesAbiertos())
            BorraCaja();
        break;
    case Listado:
        // The company folder is joined without a separator and so has to end in one; the program
        // folder gets its slash here.
        Imprime(QStringLiteral("Listado de Cajas.rpt"), QStringLiteral("Listado de Cajas"),
                {sesion().CarpetaEmpresa + QStringLiteral("Imagenes.mdb"),
                 CarpetaPrograma() + QStringLiteral("/Configuracion de Cajas.mdb")});
        break;
    case Salir:
        break;
    }
}

// The window is emptied only after a till has been chosen, so closing the search without a choice
// leaves the current one on show.
void Cajas::buscaCaja()
{
    const QString elegido = Busca(43);
    if (elegido.isEmpty())
        return;
    LimpiaCaja();
    Text1->setText(elegido);
    LeerCaja(Text1->text());
    Text2->setFocus();
}

// Puts the code chosen in a search into its box and shows its description. The lookup is called
// from here because the button takes no focus, so the box has not been left.
void Cajas::busca(int tipo, QLineEdit *caja)
{
    const QString elegido = Busca(tipo);
    if (elegido.isEmpty())
        return;
    // Has to come before the lookups: LeerGrupoDispositivos() reads the code from the box. For the
    // others the text is passed on, and they write it back as stored.
    caja->setText(elegido);
    if (caja == Text6)
        MuestraAlmacenCaja(caja->text());
    else if (caja == Text8)
        MuestraFormaPagoCaja(caja->text());
    else if (caja == Text10)
        MuestraGrupoMovimientosCaja(caja->text());
    else if (caja == Text49)
        MuestraClienteCaja(caja->text());
    else if (caja == Text29)
        LeerGrupoDispositivos();
}

// The lookup shared by the warehouse, payment, movement group and customer boxes. Whatever is not
// one of the first three is treated as the customer, so another box added to the list needs its
// own branch in each choice here.
bool Cajas::muestraCodigoDe(QLineEdit *c, const QString &codigo)
{
    // An empty box is a valid answer, meaning no default; only the description that went with the
    // old code has to go.
    if (codigo.isEmpty()) {
        if (c == Text6)
            Text7->clear();
        else if (c == Text8)
            Text9->clear();
        else if (c == Text10)
            Text11->clear();
        else if (c == Text49) {
            Text51->clear();
            // The account belongs to the customer, so it goes with it.
            Text27->clear();
        }
        return true;
    }
    const bool hallado = c == Text6    ? MuestraAlmacenCaja(codigo)
                         : c == Text8  ? MuestraFormaPagoCaja(codigo)
                         : c == Text10 ? MuestraGrupoMovimientosCaja(codigo)
                                       : MuestraClienteCaja(codigo);
    if (hallado)
        return true;
    // The miss emptied the box; the code is written back before the message so that it can be
    // corrected instead of typed again.
    c->setText(codigo);
    return noExiste(c == Text6    ? QStringLiteral("el almacén")
                    : c == Text8  ? QStringLiteral("la forma de pago")
                    : c == Text10 ? QStringLiteral("el grupo de movimientos")
                                  : QStringLiteral("el cliente"),
                    codigo);
}

// Adds the keys and clicks that this window treats in its own way. What is not answered with true
// goes on to VentanaTPV, mouse and focus events included.
bool Cajas::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    // A click on the code starts over with another till: the window is emptied, unsaved changes
    // included, and the click then goes on to the box as usual.
    if (objeto == Text1 && tipo == QEvent::MouseButtonPress) {
        LimpiaCaja();
    } else if (objeto == Text2 && tipo == QEvent::FocusIn) {
        // The selected code is shared through session::busqueda(), so it is cleared here, once the
        // description is reached, and not left for a later search to find.
        session::busqueda().CodigoSeleccionado.clear();
    } else if (tipo == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // The codes were looked up as Enter left them: an empty till code
        // opens the list, and both stay where they are.
        if (objeto == Text1 && enter) {
            if (Text1->text().trimmed().isEmpty())
                buscaCaja();
            return true;
        }
        if (objeto == Text29 && enter)
            return true;
        // Text18 is the last box of the display page, so Enter moves on to the printing page
        // instead of to another box.
        if (objeto == Text18 && enter) {
            SSTab1->setCurrentIndex(2);
            return true;
        }
    }
    return VentanaTPV::eventFilter(objeto, evento);
}

// The code comes first because the tabs stay disabled until one has been read.
QWidget *Cajas::CampoInicial() const
{
    return Text1;
}

} // namespace torvex::pos
