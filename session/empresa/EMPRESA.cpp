/*
 * Runs the company maintenance window: it builds the pages, reads a company by its code, and
 * stores, creates or deletes it through the data layer. Widgets are kept in maps by object name,
 * so a name such as "Text14", the code box, is a key used all over the code. CARGAEMPRESA, or
 * leeEmpresaProduccion in the production program, runs the readers in a fixed order with cargando_
 * set, which silences the focus handlers; datosEnPantalla gathers the screen again for
 * EscribeEmpresa. The account width in sesion().DigitosCuenta comes from the fa grid and must be
 * up to date before tax accounts are filled.
 */
#include "session/empresa/EMPRESA.h"

#include "data/CierraBases.h"
#include "data/companias/AjustesEmpresa.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/companias/Empresas.h"
#include "data/companias/SesionEmpresa.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/TiposIva.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Haciendas.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/ContadoresBarra.h"
#include "data/sesion/ClaveTienda.h"
#include "data/sesion/CodigosPostales.h"
#include "platform/dao/UnitOfWork.h"
#include "data/maestros/Almacenes.h"
#include "data/sesion/CodigosPostales.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/devices/Lanzador.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/empresa/Busquedas.h"
#include "session/empresa/estatus.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/OperacionesPrincipal.h"
#include "session/inicio/VersionPrograma.h"
#include "session/opciones/RedondeosYEnteros.h"
#include "session/usuarios/TempPension.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QColor>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <tuple>

namespace torvex::session {

using data::FichaEmpresa;
namespace aj = data::ajustes;

namespace {

const QString TituloGestion = QStringLiteral("TorVex.- Gestión Empresarial");

// One edit box of a page. The order of a table decides where llena places its boxes and the order
// in which they are created; nombre becomes the object name and the key in cajas_, and largo the
// most characters the box takes.
struct DefCaja {
    const char *nombre;
    const char *caption; // nullptr: shares the line of the box before it
    int largo;
};

// Identification tab, in tab order.
const DefCaja cajasIdentificacion[] = {
    {"Text1", "CIF/NIF:", 11},
    {"Text3", "Siglas", 2},
    {"Text4", "Domicilio (nombre de la vía):", 35},
    {"Text5", "Núm.", 5},
    {"Text6", "Esc.", 3},
    {"Text7", "Piso", 3},
    {"Text8", "Pta.", 3},
    {"Text11", "Código Postal / Localidad:", 5},
    {"Text9", nullptr, 35},
    {"Text15", "Tel.", 9},
    {"Text10", "Provincia:", 35},
    {"Text12", "Código CNAE.:", 10},
    {"Text13", "Actividad Principal:", 35},
    {"Text21", "Correo Electrónico", 50},
    {"Text22", "Fax:", 9},
    {"Text117", "Delegación A.E.A.T.", 5},
    {"Text16", nullptr, 20},
    {"Text119", nullptr, 20},
    {"Text23", "   Control de numeración", 2},
    {"Text24", nullptr, 25},
};

const DefCaja cajasFiscales[] = {
    {"Text20", "Actividades de la Empresa", 35}, {"Text19", "Epígrafe I.A.E.", 8},
    {"Text113", nullptr, 35},                    {"Text18", nullptr, 8},
    {"Text115", nullptr, 35},                    {"Text17", nullptr, 8},
};

// Boxes that send the focus back to the code box while it is empty.
const QStringList guardadas = {"Text1",  "Text3",  "Text4",  "Text5",  "Text6",  "Text7",
                               "Text8",  "Text9",  "Text10", "Text11", "Text12", "Text13",
                               "Text15", "Text16", "Text21", "Text22", "Text117", "Text119"};

// The activity boxes of the fiscal page and the heading box beside each.
const char *const CajasActividad[] = {"Text20", "Text113", "Text115"};
// Both arrays are read with the same index in fiscalEnPantalla and LEEREMPRESA3: index 1 pairs
// Text113 with Text18. Reordering one without the other would store an activity with another one's
// heading.
const char *const CajasEpigrafe[] = {"Text19", "Text18", "Text17"};

// Characters a cell of each column of the fiscal grids takes.
int LimiteFiscal(const QString &reja, int col)
{
    // The keys are the exact object names, capitals included: "grid3" and "gRID6" are found only
    // when written so. A grid or column that is not listed gives 0; column 4 of Grid4 gives 3.
    static const QHash<QString, QList<int>> limites = {
        {QStringLiteral("Grid2"), {35, 9, 10, 20}},
        {QStringLiteral("grid3"), {9, 3, 35, 20, 5}},
        {QStringLiteral("Grid4"), {9, 35, 5, 20, 3}},
        {QStringLiteral("Grid5"), {9, 3, 35, 10, 20, 3}},
        {QStringLiteral("gRID6"), {9, 3, 3, 35, 10, 20, 3}},
    };
    return limites.value(reja).value(col, 0);
}

const ui::TipoCodigo CodigoEmpresa = ui::Codigo(QStringLiteral("empresa"), 5);

// The main bar's series list made again from the counters as they are now,
// with the series the user chose in it still chosen: the next document goes
// where he chose. One that no longer exists leaves the first, and he is told.
void renuevaSeriesDeLaBarra()
{
    ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL"));
    // Read before the refill, since the list is made anew and the choice in it would be lost.
    const QString elegida = canal ? canal->Text().trimmed() : QString();
    data::RellenaComboCanales();
    if (!canal || elegida.isEmpty())
        return;
    // The series is found again by its text and not by its position, which shifts when a series is
    // added before it.
    for (int i = 0; i < canal->ListCount(); ++i)
        if (canal->List(i).trimmed() == elegida) {
            canal->setListIndex(i);
            return;
        }
    ui::dialogos().MsgBox(QStringLiteral("La serie %1, la elegida en la barra principal, ya no existe: los documentos "
                                         "nuevos van ahora a la serie %2. Puede elegir otra en la barra principal.")
                              .arg(elegida, canal->Text().trimmed()),
                          ui::vbOKOnly | ui::vbExclamation, TituloGestion);
}

void avisaCodigoEmpresa()
{
    ui::dialogos().MsgBox(QStringLiteral("Deberá introducir un código numérico de empresa"), ui::vbInformation,
                          QStringLiteral("TorVex 2000 - Gestión Empresarial"));
}

// A code that names a company: five digits, not all of them zeros.
bool nombraEmpresa(const QString &codigo)
{
    return EsCodigoEmpresaValido(codigo) && codigo != QString(5, u'0');
}

bool esNumero(const QString &t)
{
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

// construye comes first because it fills cajas_, from which the rest takes its boxes. The
// production connections are made before the active company's code is written, so that writing it
// already runs habilitaPorCodigo.
EMPRESA::EMPRESA(QWidget *padre, Uso uso)
    : QWidget(padre), uso_(uso)
{
    setObjectName(QStringLiteral("EMPRESA"));
    setWindowTitle(QStringLiteral("Empresas"));
    construye();
    if (uso_ == Uso::Produccion) {
        connect(cajas_.value(QStringLiteral("Text14")), &QLineEdit::textChanged, this,
                [this] { habilitaPorCodigo(); });
        ui::MarcoMantenimiento::IntroPropio(cajas_.value(QStringLiteral("Text14")));
        // The name follows the code, before the lookup button: Tab from the
        // code enters the name box, which reads the company.
        setTabOrder(cajas_.value(QStringLiteral("Text14")), cajas_.value(QStringLiteral("Text2")));
    }
    // The production program opens on its own company: shown at once, and
    // the first entry into the code box keeps it.
    if (uso_ == Uso::Produccion && esNumero(sesion().EmpresaActiva)
        && sesion().EmpresaActiva.trimmed().toLongLong() != 0) {
        // Writing the text raises no focus event, so the company has to be read by calling
        // CARGAEMPRESA directly.
        cajas_.value(QStringLiteral("Text14"))->setText(sesion().EmpresaActiva.trimmed());
        CARGAEMPRESA();
        // Set once the load is over and spent at the first entry into the code box: the focus then
        // goes on to the name box and the company stays, where a later entry would empty the
        // window.
        empresaPrecargada_ = 1;
    }
}

EMPRESA::~EMPRESA() = default;

// A name that is no box gives nullptr.
QLineEdit *EMPRESA::Caja(const QString &nombre) const
{
    return cajas_.value(nombre);
}

// Builds the window from top to bottom and ends with Form_Load. The order matters near the end:
// the page signal is connected when the pages exist, declaraCajas needs the boxes created, and
// Form_Load centres the window by the size set just before it.
void EMPRESA::construye()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    marco_ = new ui::MarcoMantenimiento(this);
    capa->addWidget(marco_);
    marco_->FijaTitulo(QStringLiteral("  Mantenimiento de Empresas"));
    marco_->FijaGrupo(QStringLiteral("Empresas"));
    marco_->FijaClaveNuevo(QStringLiteral("NUEVA"));
    // The window is closed by Comando under SALIR, which first notes the user's company and
    // afterwards emits Cerrada.
    marco_->setCierraAlSalir(false);
    if (ui::SideBarGroup *g = marco_->BarraLateral()->Groups(1)) {
        if (ui::SideBarItem *n = g->Item(QStringLiteral("NUEVA")))
            n->setText(QStringLiteral("&Nueva"));
        // These keys are the texts that Comando compares; a key changed here has to be changed
        // there as well.
        g->Add(QStringLiteral("PLAN"), QStringLiteral("&Propiedades"), QString(), 5);
        g->Add(QStringLiteral("IMPUESTOS"), QStringLiteral("&Impuestos"), QString(), 6);
        g->Add(QStringLiteral("DATOS"), QStringLiteral("&Datos Fiscales"), QString(), 7);
    }
    // The companies' index prints through the report dialog, which the
    // program registers; without it the command stays disabled.
    marco_->HabilitaComando(ui::MarcoMantenimiento::Listado, report::HayDialogoInforme());

    // Buttons and side bar end in the same Comando, which tells them apart by the key, so a
    // command behaves alike wherever it is given.
    connect(marco_, &ui::MarcoMantenimiento::ComandoNuevo, this, [this] { Comando(QStringLiteral("NUEVA")); });
    connect(marco_, &ui::MarcoMantenimiento::ComandoGrabar, this, [this] { Comando(QStringLiteral("GRABAR")); });
    connect(marco_, &ui::MarcoMantenimiento::ComandoBorrar, this, [this] { Comando(QStringLiteral("BORRAR")); });
    connect(marco_, &ui::MarcoMantenimiento::ComandoListado, this, [this] { Comando(QStringLiteral("LISTADO")); });
    connect(marco_, &ui::MarcoMantenimiento::ComandoAyuda, this, [this] { Comando(QStringLiteral("AYUDA")); });
    connect(marco_, &ui::MarcoMantenimiento::ComandoSalir, this, [this] { Comando(QStringLiteral("SALIR")); });
    connect(marco_, &ui::MarcoMantenimiento::ComandoLateral, this, [this](const QString &c) { Comando(c); });

    auto nuevaCaja = [this](const DefCaja &d, QWidget *padre) {
        auto *c = new QLineEdit(padre);
        c->setObjectName(QString::fromLatin1(d.nombre));
        c->setMaxLength(d.largo);
        // Without the filter the box would lose its behaviour on focus and mouse: eventFilter is
        // where codes are looked up and where the focus is sent back to an empty code box.
        c->installEventFilter(this);
        cajas_.insert(c->objectName(), c);
        return c;
    };

    // Picture buttons of the lookups; their focus goes back to an empty code.
    auto nuevoBoton = [this](const char *nombre, const QString &ayuda, QWidget *padre) {
        auto *b = new QToolButton(padre);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(QStringLiteral("..."));
        b->setToolTip(ayuda);
        b->setFocusPolicy(Qt::StrongFocus);
        b->installEventFilter(this);
        botones_.insert(b->objectName(), b);
        return b;
    };

    QWidget *area = marco_->AreaCampos();
    auto *capaArea = new QVBoxLayout(area);
    auto *cabecera = new QGridLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Número y nombre de la Empresa:"), area), 0, 0);
    cabecera->addWidget(nuevaCaja({"Text14", nullptr, 5}, area), 0, 1);
    cabecera->addWidget(nuevoBoton("Picture1", QStringLiteral("Buscar empresa"), area), 0, 2);
    cabecera->addWidget(nuevaCaja({"Text2", nullptr, 35}, area), 0, 3);
    capaArea->addLayout(cabecera);
    connect(botones_.value("Picture1"), &QToolButton::clicked, this, &EMPRESA::buscaEmpresa);

    // The chart copy's own progress, shown only while it runs.
    label38_ = new QLabel(QStringLiteral("Creando el plan de cuentas...."), area);
    label38_->setObjectName(QStringLiteral("Label38"));
    label38_->hide();
    capaArea->addWidget(label38_);
    progressBar1_ = new QProgressBar(area);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setRange(0, 100);
    progressBar1_->hide();
    capaArea->addWidget(progressBar1_);

    tab_ = new QTabWidget(area);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    capaArea->addWidget(tab_);

    // A caption starts a new row with its label in column 0, and a box without one goes to the
    // next column of the same row: Text11 stands in column 1 and Text9, which has no caption,
    // beside it in column 2. fila starts at -1, so the first entry of a table must have a caption.
    auto llena = [&](QWidget *pagina, const auto &defs) {
        auto *g = new QGridLayout(pagina);
        int fila = -1;
        int col = 1;
        for (const DefCaja &d : defs) {
            if (d.caption) {
                ++fila;
                col = 1;
                g->addWidget(new QLabel(QString::fromUtf8(d.caption), pagina), fila, 0);
            }
            g->addWidget(nuevaCaja(d, pagina), fila, col++);
        }
        return g;
    };
    auto *identificacion = new QWidget(tab_);
    auto *gId = llena(identificacion, cajasIdentificacion);
    // The series a window starts with. LIMPIAEMPRESA skips these two boxes, so the series in hand
    // survives a change of company.
    cajas_.value("Text23")->setText(QStringLiteral("00"));
    cajas_.value("Text24")->setText(QStringLiteral("No utiliza series"));
    // The lookup buttons stand beside the boxes they fill.
    for (const auto &[caja, boton, ayuda] :
         {std::tuple{"Text9", "Picture3", "Buscar código postal"}, std::tuple{"Text119", "Picture4", "Buscar delegación"}}) {
        int fila = 0, col = 0, filas = 0, cols = 0;
        // The place is asked of the layout, so it follows the table: Text9 lies in column 2 and
        // its button goes to column 3, Text119 in column 3 and its button to column 4.
        gId->getItemPosition(gId->indexOf(cajas_.value(QString::fromLatin1(caja))), &fila, &col, &filas, &cols);
        gId->addWidget(nuevoBoton(boton, QString::fromUtf8(ayuda), identificacion), fila, col + 1);
    }
    connect(botones_.value("Picture3"), &QToolButton::clicked, this, &EMPRESA::buscaCodigoPostal);
    connect(botones_.value("Picture4"), &QToolButton::clicked, this, &EMPRESA::buscaHacienda);
    // A hidden holder for the logo's file name. LeerEmpresa and MenuLogo write it and
    // datosEnPantalla stores it; the picture beside it only displays the image, so clearing the
    // picture alone would not remove the logo from the record.
    label2_ = new QLabel(identificacion);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->hide();
    picture2_ = new QLabel(identificacion);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    picture2_->setToolTip(QStringLiteral("   Logotipo de la Empresa"));
    picture2_->setMinimumSize(ui::TwipsAPixeles(1500), ui::TwipsAPixeles(1200, Qt::Vertical));
    picture2_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture2_->setScaledContents(true);
    picture2_->installEventFilter(this);
    gId->addWidget(picture2_, 0, 5, 4, 1);
    menuin_ = new QMenu(this);
    menuin_->setObjectName(QStringLiteral("menuin"));
    for (const auto &[nombre, texto] : {std::pair{"agrega", "&Agregar Imagen"}, std::pair{"elimina", "&Eliminar Imagen"},
                                        std::pair{"cancela", "&Cancelar"}}) {
        QAction *a = menuin_->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromLatin1(nombre));
        // The lambda keeps its own copy of the name, because the loop variable is gone by the time
        // the action is triggered.
        connect(a, &QAction::triggered, this, [this, n = QString::fromLatin1(nombre)] { MenuLogo(n); });
    }
    auto *adicional = new QTabWidget(identificacion);
    adicional->setObjectName(QStringLiteral("SSTab6"));
    auto *paginaAdicional = new QWidget(adicional);
    auto *capaAdicional = new QVBoxLayout(paginaAdicional);
    numera_ = new ui::FlexGrid(paginaAdicional);
    numera_->setObjectName(QStringLiteral("numera"));
    numera_->setRows(8);
    numera_->setCols(3);
    numera_->setFixedRows(1);
    numera_->setFixedCols(1);
    numera_->setColWidth(0, 1230);
    numera_->setColWidth(1, 1230);
    numera_->setColWidth(2, 1230);
    capaAdicional->addWidget(numera_);
    command6_ = new QPushButton(QStringLiteral("Guardar"), paginaAdicional);
    command6_->setObjectName(QStringLiteral("Command6"));
    command6_->setAutoDefault(false);
    // Stores the series and its counters alone, without writing the company's record.
    connect(command6_, &QPushButton::clicked, this, [this] { escribecontadores(); });
    capaAdicional->addWidget(command6_, 0, Qt::AlignRight);
    adicional->addTab(paginaAdicional, QStringLiteral("Adicional"));
    gId->addWidget(adicional, gId->rowCount(), 0, 1, 6);
    tab_->addTab(identificacion, QStringLiteral("Identificación"));

    auto *propiedades = new QWidget(tab_);
    auto *capaProp = new QVBoxLayout(propiedades);
    capaProp->addWidget(new QLabel(QStringLiteral("   Propiedades de la empresa"), propiedades));
    fa_ = new ui::FlexGrid(propiedades);
    fa_->setObjectName(QStringLiteral("fa"));
    fa_->setRows(aj::FilasFa);
    fa_->setCols(3);
    fa_->setFixedRows(0);
    fa_->setFixedCols(2);
    fa_->setEditable(true);
    // vercombo prepares the list, the mask and the kind of figure of the row just entered, so that
    // they are in place before an edit begins.
    connect(fa_, &ui::FlexGrid::RowColChange, this, [this] {
        if (fa_->Col() >= 1)
            vercombo();
        // The digits of the first four levels are the chart's own.
        fa_->setEditable(fa_->Row() < 44 || fa_->Row() > 47);
    });
    // The slot answers through the reference cancela, so it has to run inside the signal; a queued
    // call would come too late for the grid to see the answer.
    connect(fa_, &ui::FlexGrid::BeforeEdit, this, &EMPRESA::alEditarFa, Qt::DirectConnection);
    // Row 49 is the one whose edit sends the tax accounts through AjustaCuentasImpuestos, and that
    // needs a company in the code box.
    connect(fa_, &ui::FlexGrid::AfterEdit, this, [this](int fila, int) {
        if (!cajas_.value(QStringLiteral("Text14"))->text().trimmed().isEmpty() && fila == 49)
            AjustaCuentasImpuestos();
    });
    fa_->setMouseTracking(true);
    fa_->viewport()->setMouseTracking(true);
    // Shows the whole caption while the mouse is over column 1, and takes the tip away over the
    // other columns.
    connect(fa_, &ui::FlexGrid::MouseMove, this, [this] {
        fa_->setToolTipText(fa_->MouseCol() == 1 ? fa_->TextMatrix(fa_->MouseRow(), 1) : QString());
    });
    capaProp->addWidget(fa_);
    tab_->addTab(propiedades, QStringLiteral("&Propiedades"));

    auto *impuestos = new QWidget(tab_);
    auto *capaImp = new QVBoxLayout(impuestos);
    // Both tax grids: eleven rows and ten columns as designed; reading a
    // company gives them their own columns.
    for (ui::FlexGrid **g : {&fe_, &fi_}) {
        *g = new ui::FlexGrid(impuestos);
        (*g)->setObjectName(g == &fe_ ? QStringLiteral("FE") : QStringLiteral("FI"));
        (*g)->setRows(11);
        (*g)->setCols(10);
        (*g)->setFixedRows(1);
        (*g)->setFixedCols(2);
        (*g)->setEditable(true);
        // An account holds no more characters than the company's width.
        connect(*g, &ui::FlexGrid::BeforeEdit, this,
                [g](int, int, bool &) { (*g)->setEditMaxLength(std::max(0, sesion().DigitosCuenta)); },
                Qt::DirectConnection);
    }
    capaImp->addWidget(new QLabel(QStringLiteral("Cuentas de IVA"), impuestos));
    capaImp->addWidget(fe_);
    capaImp->addWidget(new QLabel(QStringLiteral("Cuentas de IRPF"), impuestos));
    capaImp->addWidget(fi_);
    tab_->addTab(impuestos, QStringLiteral("&Cuentas de Impuestos"));

    auto *fiscales = new QTabWidget(tab_);
    fiscales->setObjectName(QStringLiteral("SSTab2"));
    auto *actividades = new QWidget(fiscales);
    auto *capaActividades = llena(actividades, cajasFiscales);
    auto *configurar = new QTabWidget(actividades);
    auto *regimenes = new QWidget(configurar);
    auto *capaRegimenes = new QGridLayout(regimenes);
    const char *const textosRegimen[] = {"Entidad acogida Regimen Fiscal Arts. 48 a 57",
                                         "Entidad Exenta art. 5",
                                         "Cooperativa protegida",
                                         "Entidad Transparente",
                                         "Cooperativa especialmente protegida",
                                         "Sociedad de inver. Inmobiliaria (1%)",
                                         "Sociedad de inver. Inmobiliaria (7%)",
                                         "Sociedad de inversión Inmobiliaria",
                                         "Otros regímenes especiales",
                                         "Sdad. Agraria de transformación"};
    // The boxes fill two columns of five: n = 7 makes Check8, at row 2 of column 1. The position
    // in checks_ is also the index in FichaFiscal::regimenes, so the order of the texts must not
    // change without the stored data.
    for (int n = 0; n < 10; ++n) {
        auto *c = new QCheckBox(QString::fromUtf8(textosRegimen[n]), regimenes);
        c->setObjectName(QStringLiteral("Check%1").arg(n + 1));
        capaRegimenes->addWidget(c, n % 5, n / 5);
        checks_ << c;
    }
    configurar->addTab(regimenes, QStringLiteral("Configurar"));
    capaActividades->addWidget(configurar, capaActividades->rowCount(), 0, 1, 3);
    fiscales->addTab(actividades, QStringLiteral("Actividades"));
    // Builds one fiscal page from a list of grids. The sizes passed here are only the first ones:
    // ConfiguraRejasEmpresa gives most of these grids their final rows and columns, and Grid5 goes
    // from 4 by 4 to 5 by 6.
    auto pestanaRejas = [&](const QString &titulo, const QString &cabecera,
                            std::initializer_list<std::tuple<const char *, const char *, int, int>> rejas) {
        auto *pagina = new QWidget(fiscales);
        auto *capaPagina = new QVBoxLayout(pagina);
        capaPagina->addWidget(new QLabel(cabecera, pagina));
        for (const auto &[nombre, rotulo, filas, columnas] : rejas) {
            capaPagina->addWidget(new QLabel(QString::fromUtf8(rotulo), pagina));
            auto *g = new ui::FlexGrid(pagina);
            g->setObjectName(QString::fromLatin1(nombre));
            g->setRows(filas);
            g->setCols(columnas);
            g->setFixedRows(1);
            g->setFixedCols(0);
            g->setEditable(true);
            // The object name serves as key in rejas_, in LimiteFiscal and in the cells of
            // FichaFiscal, so its capitals count in all three.
            rejas_.insert(g->objectName(), g);
            // Each column takes no more than its field holds.
            connect(g, &ui::FlexGrid::EnterCell, this, [g] { g->setEditMaxLength(LimiteFiscal(g->objectName(), g->Col())); });
            capaPagina->addWidget(g);
        }
        fiscales->addTab(pagina, titulo);
    };
    pestanaRejas(QStringLiteral("Representantes"), QStringLiteral("   Representantes de Empresa"),
                 {{"Grid2", "Datos Registrales", 4, 4}, {"grid3", "Identificación", 6, 5}});
    pestanaRejas(QStringLiteral("Base Imponible"), QStringLiteral("   Bases Imponibles"),
                 {{"Grid4", "Nómina", 4, 4}, {"Grid5", "Base Imponible", 4, 4}});
    pestanaRejas(QStringLiteral("Trasparencia Fiscal"), QStringLiteral("   Trasparencia Fiscal"),
                 {{"gRID6", "Datos", 10, 4}});
    tab_->addTab(fiscales, QStringLiteral("&Datos Fiscales"));

    version_ = new QLabel(marco_);
    version_->setObjectName(QStringLiteral("imgob"));
    capa->addWidget(version_, 0, Qt::AlignRight);

    // Connected only now: adding the first page to a tab widget already changes the current page,
    // and alCambiarTab uses boxes and grids that did not exist at that point.
    connect(tab_, &QTabWidget::currentChanged, this, &EMPRESA::alCambiarTab);
    declaraCajas();
    resize(ui::TwipsAPixeles(9600), ui::TwipsAPixeles(7200, Qt::Vertical));
    // Last, because it centres the window with the width and height just given and fills grids
    // that must already exist.
    Form_Load();
}

void EMPRESA::declaraCajas()
{
    // The codes are filled out however their box is left, and looked up as
    // it loses the focus (eventFilter). A company code typed that names no
    // company folder keeps the box and the focus; the production program
    // reads the company as its name box is entered.
    if (uso_ == Uso::Produccion) {
        ui::LeeCodigo(cajas_.value(QStringLiteral("Text14")), CodigoEmpresa);
    } else {
        // An empty box may be left, so that the user can move away without choosing a company.
        ui::LeeCodigo(cajas_.value(QStringLiteral("Text14")), CodigoEmpresa, [](const QString &codigo) {
            if (codigo.isEmpty() || EsCodigoEmpresaValido(codigo))
                return true;
            avisaCodigoEmpresa();
            return false;
        });
    }
    ui::LeeCodigo(cajas_.value(QStringLiteral("Text11")), ui::Codigo(QStringLiteral("código postal"), 5));
    ui::LeeCodigo(cajas_.value(QStringLiteral("Text117")), ui::Codigo(QStringLiteral("delegación"), 5));
    ui::LeeCodigo(cajas_.value(QStringLiteral("Text23")), ui::Codigo(QStringLiteral("serie"), 2));
    // The rest is text as typed: names, an address, a NIF, telephones, the
    // activities and their headings.
    for (QLineEdit *c : std::as_const(cajas_))
        if (!ui::TomaDe(c))
            ui::LeeTexto(c);
}

// Brings the new window to its starting state: headings and rates in the grids, the window centred
// in the workspace, the pages closed until a company is read and the focus on the code.
void EMPRESA::Form_Load()
{
    version_->setToolTip(QStringLiteral("Torvex.- Ver.%1.%2 Build %3")
                             .arg(VersionMayor)
                             .arg(VersionMenor)
                             .arg(VersionRevision));
    // Set before the grids are configured, because RellenaTiposIva starts reading the VAT rates at
    // this value plus one.
    DesplazamientoTiposIva = 0;
    ConfiguraRejasEmpresa();
    const EstadoSesion &e = estado();
    if (e.EspacioTrabajoAncho > 0 && e.EspacioTrabajoAlto > 0) {
        // Centres the window in the workspace: with an area that starts at 40 and is 800 pixels
        // high, a window of 600 goes to 40 + (800 - 600) / 2 = 140. The measures are turned from
        // twips into pixels before they are mixed with height().
        const int arriba = ui::TwipsAPixeles(int(e.EspacioTrabajoArriba), Qt::Vertical)
                           + (ui::TwipsAPixeles(int(e.EspacioTrabajoAlto), Qt::Vertical) - height()) / 2;
        const int izquierda = ui::TwipsAPixeles(int(e.EspacioTrabajoIzquierda))
                              + (ui::TwipsAPixeles(int(e.EspacioTrabajoAncho)) - width()) / 2;
        move(izquierda, arriba);
    }
    tab_->setCurrentIndex(0);
    // CARGAEMPRESA opens the pages once a company has been read.
    tab_->setEnabled(false);
    // The lookups wait for the list dialog the program installs.
    for (QToolButton *b : std::as_const(botones_))
        b->setEnabled(HayBuscador());
    // The user starts by typing the company's code.
    cajas_.value(QStringLiteral("Text14"))->setFocus();
}

// Gives the grids their headings, widths and starting values. It leans on its own order: Campas
// fills the captions before they are measured, the columns exist before they are titled, and
// declaraRejas comes last because it walks the final columns.
void EMPRESA::ConfiguraRejasEmpresa()
{
    const QColor fondoSeccion(0xFF, 0xE0, 0xC0);
    const QColor rojoOscuro(0x80, 0, 0);
    const QColor azulOscuro(0, 0, 0x40);

    for (int col = 0; col < 3; ++col) {
        fa_->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
        fa_->setMergeCol(col, true);
    }
    fa_->setMergeCells(ui::FlexGrid::MergeFixedOnly);
    // Integer division: the unit is 228 twips, which makes column 0 of the grid 1140 wide and
    // gives the captions 2964 at least.
    const int u = 7320 / 32;
    fa_->setColWidth(0, 5 * u);
    Campas();
    // Each option's caption reads whole; the values give up what it needs.
    const QFontMetrics fm(fa_->font());
    int leyenda = 13 * u;
    for (const QString &texto : std::as_const(TextosOpciones))
        if (!texto.trimmed().startsWith(QLatin1Char('!')))
            leyenda = std::max(leyenda, ui::PixelesATwips(fm.horizontalAdvance(texto) + 12));
    fa_->setColWidth(1, leyenda);
    // The screen fit gives the codes room from long texts; these are labels
    // and keep theirs.
    fa_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    // With the smallest caption width the values get 27 * 228 - 240 - 2964 = 2952 twips. A caption
    // column of 4000 would leave 1916, so the lower limit of 2280 holds instead.
    fa_->setColWidth(2, std::max(27 * u - 240 - leyenda, 10 * u));
    // The values take the rest of the grid's own width, as the design's
    // share of it does: a method's or a warehouse's name reads whole.
    fa_->setExtendLastCol(true);
    QString seccion;
    for (int fila = 0; fila < fa_->Rows(); ++fila) {
        const QString texto = TextosOpciones.value(fila);
        // A caption that starts with "!" opens a section. Its row gets no height but stays in the
        // grid, because the row number is also the number of the setting in d.fa; the section's
        // name is repeated in column 0 of the rows below, which lets the fixed cells merge.
        if (texto.trimmed().startsWith(QLatin1Char('!'))) {
            seccion = texto.trimmed().mid(1);
            fa_->setTextMatrix(fila, 0, seccion);
            fa_->setCellBackColor({fila, 0}, fondoSeccion);
            fa_->setCellFontBold({fila, 0}, true);
            fa_->setCellForeColor({fila, 0}, rojoOscuro);
            fa_->setRowHeightTwips(fila, 0);
        } else {
            fa_->setTextMatrix(fila, 0, seccion);
            fa_->setCellFontBold({fila, 0}, true);
            fa_->setCellForeColor({fila, 0}, rojoOscuro);
            fa_->setTextMatrix(fila, 1, texto);
            fa_->setCellForeColor({fila, 1}, azulOscuro);
        }
    }

    struct Columna {
        const char *titulo;
        int ancho;
    };
    const auto titula = [this](ui::FlexGrid *g, std::initializer_list<Columna> columnas) {
        int col = 0;
        for (const Columna &c : columnas) {
            // The heading goes in before the width is asked for: anchoImpuesto measures the text
            // already in the cell.
            g->setTextMatrix(0, col, QString::fromUtf8(c.titulo));
            g->setColWidth(col, anchoImpuesto(g, col, c.ancho));
            g->setFixedAlignment(col, Qt::AlignLeft | Qt::AlignBottom);
            ++col;
        }
    };
    titula(fe_, {{"Tipos de IVA", 1355}, {"%", 525}, {"IVA Reperc.", 1395}, {"Recar.IVA Rep.", 1395},
                 {"IVA Sop.Op.Int.", 1395}, {"IVA Sop.Import.", 1395}, {"IVA Sop.B.Inv.", 1395}});
    fe_->setColAlignment(0, Qt::AlignLeft | Qt::AlignTop);
    fe_->Select(1, 2);
    // The withholding grid shows its columns from the start, so that a new
    // company gets its accounts proposed there too.
    fi_->setCols(4);
    titula(fi_, {{"Tipos de IRPF", 2355}, {"%", 525}, {"Cantidades retenidas", 2410}, {"Retenciones soportadas", 2330}});
    RellenaTiposIva();

    ui::FlexGrid *grid2 = rejas_.value(QStringLiteral("Grid2"));
    titula(grid2, {{"Nombre", 3100}, {"NIF", 960}, {"Fecha Poder", 1280}, {"Notaría", 1940}});
    grid2->setColEditMask(2, QStringLiteral("99/99/9999"));
    grid2->setColFormat(2, QStringLiteral("dd/mm/yyyy"));
    ui::FlexGrid *grid3 = rejas_.value(QStringLiteral("grid3"));
    // The final size. LimiteFiscal has one limit for each of these columns, and fiscalEnPantalla
    // stores a cell under its row and column, so a column added or moved here affects both.
    grid3->setRows(6);
    grid3->setCols(5);
    titula(grid3, {{"NIF", 990}, {"F/J", 360}, {"Apellidos y Nombre o Razón Social", 3000}, {"C. Prov.", 1925},
                   {"Código Prov.", 945}});
    ui::FlexGrid *grid4 = rejas_.value(QStringLiteral("Grid4"));
    grid4->setRows(5);
    grid4->setCols(5);
    titula(grid4, {{"NIF", 975}, {"Sociedad Participada", 3195}, {"C.Prov.", 660}, {"Imp. Nomina", 1260},
                   {"% partic.", 1120}});
    ui::FlexGrid *grid5 = rejas_.value(QStringLiteral("Grid5"));
    grid5->setRows(5);
    grid5->setCols(6);
    titula(grid5, {{"NIF", 975}, {"F/J", 390}, {"Apellidos y Nombre o Razón Social", 2895}, {"C.Prov.", 860},
                   {"Base Imponible", 1260}, {"% partic.", 840}});
    ui::FlexGrid *grid6 = rejas_.value(QStringLiteral("gRID6"));
    grid6->setRows(10);
    grid6->setCols(7);
    titula(grid6, {{"NIF", 975}, {"F/J", 390}, {"F/J", 390}, {"Apellidos y Nombre o Raz. Soc.", 2505},
                   {"C. Prov.", 675}, {"Base Imponible", 1360}, {"% partic.", 900}});

    // Painted once, when it is complete.
    numera_->setRedraw(false);
    numera_->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    numera_->setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    const int tercio = int(std::lround(3690 / 3.0));
    for (int col = 0; col < 3; ++col) {
        numera_->setColWidth(col, tercio);
        numera_->setCellAlignment({0, col}, Qt::AlignCenter);
    }
    numera_->setTextMatrix(0, 1, QStringLiteral("Ventas"));
    numera_->setTextMatrix(0, 2, QStringLiteral("Compras"));
    const char *documentos[] = {"Presupuesto", "Pedido", "Albarán", "Factura", "Recibo", "Apunte"};
    for (int fila = 1; fila <= 6; ++fila) {
        numera_->setTextMatrix(fila, 0, QString::fromUtf8(documentos[fila - 1]));
        // Row 6 starts at 1 and the others at 0. LIMPIAEMPRESA writes the same values back when
        // the window is emptied, so the two places have to agree.
        const QString inicial = fila == 6 ? QStringLiteral("1") : QStringLiteral("0");
        numera_->setTextMatrix(fila, 1, inicial);
        numera_->setTextMatrix(fila, 2, inicial);
    }
    numera_->Select(0, 0);
    numera_->setRedraw(true);
    declaraRejas();
}

// Says what each column accepts. It reads the number of columns from the grids, so it has to run
// after they have their final size.
void EMPRESA::declaraRejas()
{
    // The settings hold texts, choices and codes; the rows of days take
    // their own kind (vercombo).
    fa_->setColTexto(2);
    // The tax accounts, as the company's plan writes them (a shorter one is
    // never filled with zeros in front); the columns past the tax kinds
    // take nothing.
    for (int col = 2; col < fe_->Cols(); ++col) {
        // The account of kind t stands in column t + 1, so the kinds start at column 2 and end
        // just before 2 + TiposIva. cuentasEnPantalla and muestraCuentas count with the same
        // shift.
        if (col < 2 + data::CuentasImpuestos::TiposIva)
            fe_->setColTexto(col);
        else
            fe_->setColEditable(col, false);
    }
    for (int col = 2; col < fi_->Cols(); ++col) {
        if (col < 2 + data::CuentasImpuestos::TiposIrpf)
            fi_->setColTexto(col);
        else
            fi_->setColEditable(col, false);
    }
    // The fiscal pages: names, NIFs and provinces as text; a power's date,
    // payroll and tax bases, and shares of a company.
    for (ui::FlexGrid *g : std::as_const(rejas_))
        for (int col = 0; col < g->Cols(); ++col)
            g->setColTexto(col);
    // The loop above made the columns text; the date, the amounts and the percentages are set
    // after it so that they take its place.
    rejas_.value(QStringLiteral("Grid2"))->setColCifra(2, ui::Fecha());
    ui::FlexGrid *grid4 = rejas_.value(QStringLiteral("Grid4"));
    grid4->setColCifra(3, ui::Importe(2));
    grid4->setColCifra(4, ui::Porcentaje(2));
    // A participated company's base may be a loss.
    ui::FlexGrid *grid5 = rejas_.value(QStringLiteral("Grid5"));
    grid5->setColCifra(4, ui::Importe(2, true));
    grid5->setColCifra(5, ui::Porcentaje(2));
    ui::FlexGrid *grid6 = rejas_.value(QStringLiteral("gRID6"));
    grid6->setColCifra(5, ui::Importe(2, true));
    grid6->setColCifra(6, ui::Porcentaje(2));
}

int EMPRESA::anchoImpuesto(const ui::FlexGrid *g, int col, int twips) const
{
    // The design's width, or what its heading and, in the account columns, a
    // full account of the company take, when that is more: "4770000021" is
    // read whole, never "4770000…".
    if (g != fe_ && g != fi_)
        return twips;
    const QFontMetrics fm(g->font());
    // The ten pixels more keep the heading off the edges of its cell.
    int ancho = g->horizontalHeader()->fontMetrics().horizontalAdvance(g->TextMatrix(0, col)) + 10;
    // Measures a row of zeros as long as an account, and ten at least: before a company has given
    // its width, DigitosCuenta may be smaller and the column must still hold a usual account. A
    // width of 12 measures twelve zeros.
    if (col >= 2)
        ancho = std::max(ancho, fm.horizontalAdvance(QString(std::max(10, sesion().DigitosCuenta), u'0')) + 10);
    return std::max(twips, ui::PixelesATwips(ancho));
}

// Makes the caption list anew, with the index equal to the row in fa. Entries from FilasFa up to
// 153 are empty, and the test keeps the captions from being read past their end.
void EMPRESA::Campas()
{
    TextosOpciones = QStringList();
    for (int i = 0; i < 154; ++i)
        TextosOpciones << (i < aj::FilasFa ? aj::Captions()[i] : QString());
}

// Writes descriptions and percentages into columns 0 and 1 of the tax grids and keeps the
// surcharges in recargos_. The accounts from column 2 on are not touched, so it can run again
// after a company has been read.
void EMPRESA::RellenaTiposIva()
{
    // A rate that is not there, or of 0, leaves its cells as they are.
    const auto rellena = [](ui::FlexGrid *g, int primero, std::array<double, 10> *recargos) {
        // Entry 0 of the result goes to row 1. The VAT grid starts at the rate
        // DesplazamientoTiposIva + 1 and the withholding grid at 11.
        const auto tipos = data::LeeTiposImpuesto(primero);
        for (int fila = 1; fila <= data::CuentasImpuestos::Filas; ++fila) {
            const auto &t = tipos[std::size_t(fila - 1)];
            // The surcharge is set to 0 for a missing rate although its cells keep their text, so
            // that no surcharge of an earlier reading is left behind.
            if (recargos)
                (*recargos)[std::size_t(fila - 1)] = t ? t->recargo : 0;
            if (!t)
                continue;
            g->setTextMatrix(fila, 0, t->descripcion);
            if (!t->porcentaje.isEmpty())
                g->setTextMatrix(fila, 1, t->porcentaje);
        }
    };
    rellena(fe_, int(DesplazamientoTiposIva) + 1, &recargos_);
    rellena(fi_, 11, nullptr);
}

// Run after the accounts of a company have been read. The headings are those of
// ConfiguraRejasEmpresa, but the VAT columns have smaller base widths and anchoImpuesto measures
// them again with the company's account width.
void EMPRESA::titulaImpuestos()
{
    struct Columna {
        const char *titulo;
        int ancho;
    };
    const auto titula = [this](ui::FlexGrid *g, std::initializer_list<Columna> columnas) {
        g->setRows(11);
        g->setCols(int(columnas.size()));
        int col = 0;
        for (const Columna &c : columnas) {
            g->setTextMatrix(0, col, QString::fromUtf8(c.titulo));
            g->setColWidth(col, anchoImpuesto(g, col, c.ancho));
            ++col;
        }
    };
    titula(fe_, {{"Tipos de IVA", 1355}, {"%", 525}, {"IVA Reperc.", 1160}, {"Recar.IVA Rep.", 1160},
                 {"IVA Sop.Op.Int.", 1160}, {"IVA Sop.Import.", 1160}, {"IVA Sop.B.Inv.", 1100}});
    titula(fi_, {{"Tipos de IRPF", 2355}, {"%", 525}, {"Cantidades retenidas", 2410}, {"Retenciones soportadas", 2330}});
}

// Packs both tax grids into one value: grid rows count from 1 and the arrays from 0, so row 3 goes
// to index 2. The surcharge is taken from recargos_, as the grid has no column for it.
// muestraCuentas is the way back, for the accounts alone.
data::CuentasImpuestos EMPRESA::cuentasEnPantalla() const
{
    data::CuentasImpuestos c;
    for (int fila = 1; fila <= data::CuentasImpuestos::Filas; ++fila) {
        c.tipoIva[std::size_t(fila - 1)] = fe_->TextMatrix(fila, 1);
        c.recargoIva[std::size_t(fila - 1)] = recargos_[std::size_t(fila - 1)];
        c.tipoIrpf[std::size_t(fila - 1)] = fi_->TextMatrix(fila, 1);
        for (int tipo = 1; tipo <= data::CuentasImpuestos::TiposIva; ++tipo)
            c.celda(true, fila, tipo) = fe_->TextMatrix(fila, tipo + 1);
        for (int tipo = 1; tipo <= data::CuentasImpuestos::TiposIrpf; ++tipo)
            c.celda(false, fila, tipo) = fi_->TextMatrix(fila, tipo + 1);
    }
    return c;
}

// Writes the accounts and leaves the rates in columns 0 and 1 as they are. Painting is off while
// the cells change, and must be turned on again for both grids.
void EMPRESA::muestraCuentas(const data::CuentasImpuestos &c)
{
    fe_->setRedraw(false);
    fi_->setRedraw(false);
    for (int fila = 1; fila <= data::CuentasImpuestos::Filas; ++fila) {
        for (int tipo = 1; tipo <= data::CuentasImpuestos::TiposIva; ++tipo)
            fe_->setTextMatrix(fila, tipo + 1, c.iva[std::size_t(fila - 1)][std::size_t(tipo - 1)]);
        for (int tipo = 1; tipo <= data::CuentasImpuestos::TiposIrpf; ++tipo)
            fi_->setTextMatrix(fila, tipo + 1, c.irpf[std::size_t(fila - 1)][std::size_t(tipo - 1)]);
    }
    fe_->setRedraw(true);
    fi_->setRedraw(true);
}

void EMPRESA::leerempesa2()
{
    // The reading starts from what is on screen, so the rates and surcharges go along in c. When
    // LeeCasillas says false the grids are left untouched.
    data::CuentasImpuestos c = cuentasEnPantalla();
    if (!data::LeeCasillas(cajas_.value(QStringLiteral("Text14"))->text(), c))
        return;
    muestraCuentas(c);
    // The headings are set before the rates, since titulaImpuestos also fixes the number of rows
    // and columns that RellenaTiposIva writes into.
    titulaImpuestos();
    RellenaTiposIva();
}

// Lets the data layer complete the accounts on screen and shows them when it reports true. The
// width is taken from the session, so LeerEmpresa or maxima must have run before; otherwise
// accounts would be made with the width of an earlier company.
void EMPRESA::RELLENACUENTAS()
{
    data::CuentasImpuestos c = cuentasEnPantalla();
    if (data::RellenaCuentas(c, sesion().DigitosCuenta))
        muestraCuentas(c);
}

// maxima goes first because the edit that leads here may have changed the account width. The
// data:: is needed in the call below: inside the class the bare name is this method itself.
void EMPRESA::AjustaCuentasImpuestos()
{
    maxima();
    data::CuentasImpuestos c = cuentasEnPantalla();
    data::AjustaCuentasImpuestos(c);
    muestraCuentas(c);
}

// Copies the activities, the ten options and the cells of the fiscal grids, heading row excluded.
// Empty cells are copied as well, so a cell the user has cleared reaches the store as empty text.
data::FichaFiscal EMPRESA::fiscalEnPantalla() const
{
    data::FichaFiscal f;
    for (int k = 0; k < 3; ++k) {
        f.actividades[std::size_t(k)] = cajas_.value(QString::fromLatin1(CajasActividad[k]))->text();
        f.epigrafes[std::size_t(k)] = cajas_.value(QString::fromLatin1(CajasEpigrafe[k]))->text();
    }
    for (int k = 0; k < 10; ++k)
        f.regimenes[std::size_t(k)] = checks_[k]->isChecked();
    for (auto it = rejas_.cbegin(); it != rejas_.cend(); ++it)
        for (int fila = 1; fila < it.value()->Rows(); ++fila)
            for (int col = 0; col < it.value()->Cols(); ++col)
                f.celdas.insert(data::FichaFiscal::Clave(it.key(), fila, col), it.value()->TextMatrix(fila, col));
    return f;
}

void EMPRESA::LEEREMPRESA3()
{
    // A company without fiscal data leaves the boxes and grids as they are.
    const auto f = data::LeeDatosFiscales(cajas_.value(QStringLiteral("Text14"))->text());
    if (!f)
        return;
    for (int k = 0; k < 3; ++k) {
        cajas_.value(QString::fromLatin1(CajasActividad[k]))->setText(f->actividades[std::size_t(k)]);
        cajas_.value(QString::fromLatin1(CajasEpigrafe[k]))->setText(f->epigrafes[std::size_t(k)]);
    }
    for (int k = 0; k < 10; ++k)
        checks_[k]->setChecked(f->regimenes[std::size_t(k)]);
    for (auto it = f->celdas.cbegin(); it != f->celdas.cend(); ++it) {
        // A key is grid, row and column joined by colons: "Grid4:2:3" is row 2, column 3 of Grid4.
        // The name must match a key of rejas_ exactly, and a cell of an unknown grid is passed
        // over.
        const QStringList partes = it.key().split(QLatin1Char(':'));
        if (ui::FlexGrid *g = rejas_.value(partes.value(0)))
            g->setTextMatrix(partes.value(1).toInt(), partes.value(2).toInt(), it.value());
    }
}

// The first six counters are rows 1 to 6 of the sales column and the following ones go down the
// purchases column: i = 5 is row 6 of column 1, i = 6 is row 1 of column 2 and i = 8 is row 3.
// muestraSerie uses the same rule in the other direction, so the two must change together.
data::SerieNumeracion EMPRESA::serieEnPantalla() const
{
    data::SerieNumeracion s;
    s.descripcion = cajas_.value(QStringLiteral("Text24"))->text();
    for (int i = 0; i < data::SerieNumeracion::Contadores; ++i)
        s.celdas[std::size_t(i)] = i < 6 ? numera_->TextMatrix(i + 1, 1) : numera_->TextMatrix(i - 5, 2);
    return s;
}

// Shows the counters and the description but not the series code, which stays as the user typed it
// in Text23.
void EMPRESA::muestraSerie(const data::SerieNumeracion &s)
{
    numera_->setRedraw(false);
    for (int i = 0; i < data::SerieNumeracion::Contadores; ++i) {
        if (i < 6)
            numera_->setTextMatrix(i + 1, 1, s.celdas[std::size_t(i)]);
        else
            numera_->setTextMatrix(i - 5, 2, s.celdas[std::size_t(i)]);
    }
    cajas_.value(QStringLiteral("Text24"))->setText(s.descripcion);
    numera_->Select(0, 0);
    numera_->setRedraw(true);
}

void EMPRESA::leecontadores()
{
    // What was read is kept, empty for an unknown series. It goes to the data layer beside the
    // values on screen when the counters are stored, both from here and with the whole company.
    serieLeida_ = data::LeeSerie(cajas_.value(QStringLiteral("Text23"))->text());
    if (serieLeida_) {
        muestraSerie(*serieLeida_);
        return;
    }
    // An unknown series shows the starting values; the purchase entry cell
    // too, as it is no counter.
    data::SerieNumeracion nueva = data::SerieNumeracion::Nueva();
    muestraSerie(nueva);
    numera_->setTextMatrix(6, 2, QStringLiteral("1"));
}

// Stores the series on screen as one unit of work and tells whether it was stored. When an error
// is thrown the commit is not reached; the message is shown and the values stay on screen for
// another try.
bool EMPRESA::escribecontadores()
{
    const QString serie = cajas_.value(QStringLiteral("Text23"))->text();
    try {
        dao::UnitOfWork trabajo(data::BaseContadores);
        data::EscribeSerie(serie, serieEnPantalla(), serieLeida_);
        trabajo.commit();
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(e.description(), ui::vbOKOnly | ui::vbExclamation, TituloGestion);
        return false;
    }
    // Read again so that the next save compares with what is stored now and not with the state
    // before this one.
    serieLeida_ = data::LeeSerie(serie);
    renuevaSeriesDeLaBarra();
    return true;
}

void EMPRESA::LEEHACIENDA()
{
    // An unknown code changes nothing, and a field that has no value leaves its box as it is.
    const auto h = data::LeeHacienda(cajas_.value(QStringLiteral("Text117"))->text());
    if (!h)
        return;
    if (h->delegacion)
        cajas_.value(QStringLiteral("Text16"))->setText(*h->delegacion);
    if (h->administracion)
        cajas_.value(QStringLiteral("Text119"))->setText(*h->administracion);
    // Callers that want the focus elsewhere must move it after this call, as buscaHacienda does.
    fa_->setFocus();
}

// Runs whenever one of the two name boxes loses the focus, so the names are stored at that moment
// and do not wait for the company to be saved.
void EMPRESA::ESCRIBEHACIENDA()
{
    data::EscribeHacienda(cajas_.value(QStringLiteral("Text117"))->text(), cajas_.value(QStringLiteral("Text16"))->text(),
                          cajas_.value(QStringLiteral("Text119"))->text());
}

void EMPRESA::GUARDAACTIVA()
{
    AnotaEmpresaUsuario(sesion().UsuarioActivo, cajas_.value(QStringLiteral("Text14"))->text());
}

// Goes through the companies in the order of INDalf and offers them one by one. The search key is
// the typed name, which the caller leaves in estado().ClaveBusqueda; the result is left in the
// code box, empty when the end is reached without a yes.
void EMPRESA::BuscaEmpresaPorNombre()
{
    QLineEdit *codigo = cajas_.value(QStringLiteral("Text14"));
    // A reference, so writing it changes the session's key: it comes in as a name and goes out as
    // the chosen company's number, or empty.
    QString &clave = estado().ClaveBusqueda;
    bool hay = false;
    try {
        data::RsEMP->setIndex(QStringLiteral("INDalf"));
        data::RsEMP->MoveFirst();
        // Stops at the first entry that is not below the key, so the first letters of a name are
        // enough. The loop then goes on to the end of the index and does not stop where the names
        // cease to begin with those letters.
        data::RsEMP->Seek(QStringLiteral(">="), {clave});
        hay = !data::RsEMP->noMatch() && !data::RsEMP->eof();
        while (hay) {
            QApplication::beep();
            const int r = ui::dialogos().MsgBox(QStringLiteral("¿Es ")
                                                    + data::RsEMP->value("MENOMBRE").toString().trimmed()
                                                    + QStringLiteral(" la empresa buscada?"),
                                                ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton2,
                                                QStringLiteral("BUSQUEDA ALFABETICA DE EMPRESAS"));
            // Returning here skips the end-of-search message and the clearing below, which are for
            // a search without a result.
            if (r == ui::vbYes) {
                clave = data::RsEMP->value("MENUMEMPRESA").toString();
                codigo->setText(clave);
                return;
            }
            data::RsEMP->MoveNext();
            hay = !data::RsEMP->eof();
        }
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(e.description(), ui::vbOKOnly);
    }
    ui::dialogos().MsgBox(QStringLiteral("Se ha llegado al final de fichero en la búsqueda."), ui::vbInformation,
                          QStringLiteral("Torvex 32.- Final de fichero"));
    // An error ends up here too, after its own message, so the key and the box do not keep half a
    // search.
    clave.clear();
    codigo->clear();
}

// Serves the three entries of the logo's menu by their object names. The change is on screen and
// in the session's path only; the record takes it at the next save, through label2_.
void EMPRESA::MenuLogo(const QString &item)
{
    if (item == QStringLiteral("elimina")) {
        // The next save stores no logo; the file itself stays.
        picture2_->clear();
        label2_->clear();
        picture2_->update();
        return;
    }
    // The cancel entry has nothing to do and ends here.
    if (item != QStringLiteral("agrega"))
        return;
    const QString tipos = QStringLiteral("*.dib;*.gif;*.bmp;*.jpg;*.wfm;*.emf;*.ico;*.cur");
    const QString elegido = ui::dialogos().AbreFichero(QStringLiteral("Imágenes (") + tipos + QStringLiteral(")|") + tipos,
                                                       QStringLiteral("Seleccionar archivos de Imagen"),
                                                       QDir::currentPath().trimmed());
    if (elegido.isEmpty())
        return;
    // Leaves the file name alone: "C:\fotos\logo.bmp" becomes "logo.bmp". The second replacement
    // is for systems where the backslash is no separator and the Qt call leaves it in place.
    QString nombre = QDir::fromNativeSeparators(elegido);
    nombre.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nombre = nombre.mid(nombre.lastIndexOf(QLatin1Char('/')) + 1);
    // The name becomes a file of the shared program folder.
    if (!EsParteDeRutaSegura(nombre))
        return;
    const QString destino = CarpetaPrograma() + QLatin1Char('/') + nombre;
    // A non-empty file of that name is the one every company uses.
    if (QFileInfo(destino).size() <= 0) {
        QFile::remove(destino);
        QFile::copy(elegido, destino);
    }
    // Only the name is kept for the record, and LeerEmpresa puts the program folder in front
    // again. It is kept even when the picture cannot be loaded here.
    label2_->setText(nombre);
    data::sesionEmpresa().RutaLogotipo = destino;
    QPixmap imagen(destino);
    if (!imagen.isNull())
        picture2_->setPixmap(imagen);
    picture2_->update();
}

// Decides, just before a cell of the properties grid is edited, how much it takes. Only column 2
// holds values. Setting cancela stops the edit in the cell, which row 77 uses to ask for its value
// in a dialog.
void EMPRESA::alEditarFa(int fila, int col, bool &cancela)
{
    if (col != 2)
        return;
    if (fila == 77) {
        // The shop password is typed where it is never shown.
        cancela = true;
        const QString clave = ui::dialogos().InputBoxClave(QStringLiteral("Contraseña de la tienda virtual:"),
                                                           TituloGestion);
        if (clave.isEmpty())
            return;
        // At most ten characters are kept, and the cell gets one asterisk for each: twelve typed
        // leave ten of both. An empty answer has returned before this, so what was there stays.
        // datosEnPantalla takes the text from claveTienda_, not from the cell.
        claveTienda_ = clave.left(10);
        fa_->setTextMatrix(77, 2, QString(claveTienda_->size(), QLatin1Char('*')));
        return;
    }
    // Starts at 0 and is handed over for the rows not listed too, so that the limit of a row
    // edited earlier does not stay in force.
    int largo = 0;
    switch (fila) {
    case 54:
    case 55:
        // An account takes as many characters as the company's width; max turns a negative width
        // into 0.
        largo = std::max(0, sesion().DigitosCuenta);
        break;
    case 56:
    case 57:
    case 58:
    case 61:
        largo = 3;
        break;
    case 62:
        largo = 8;
        break;
    case 72:
    case 73:
    case 74:
        largo = 35;
        break;
    case 76:
        largo = 10;
        break;
    case 78:
        largo = 5;
        break;
    default:
        break;
    }
    fa_->setEditMaxLength(largo);
}

// Empties the window before the list is shown, so leaving the list without a choice leaves no
// company on screen. A chosen code is read at once, as setting the text of a box does not count as
// leaving it.
void EMPRESA::buscaEmpresa()
{
    tab_->setCurrentIndex(0);
    LIMPIAEMPRESA();
    LIMPIAFA();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const QString elegido = BuscaCodigo(BusquedaEmpresas, this).trimmed();
    QApplication::restoreOverrideCursor();
    if (elegido.isEmpty())
        return;
    cajas_.value(QStringLiteral("Text14"))->setText(elegido);
    CARGAEMPRESA();
    cajas_.value(QStringLiteral("Text2"))->setFocus();
}

void EMPRESA::buscaHacienda()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const QString elegido = BuscaCodigo(BusquedaHaciendas, this);
    if (!elegido.isEmpty()) {
        cajas_.value(QStringLiteral("Text117"))->setText(elegido);
        LEEHACIENDA();
        // After LEEHACIENDA, which moves the focus to the properties grid when it finds the code;
        // in the other order the focus would end there.
        cajas_.value(QStringLiteral("Text16"))->setFocus();
    }
    QApplication::restoreOverrideCursor();
}

void EMPRESA::buscaCodigoPostal()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const QString elegido = BuscaCodigo(BusquedaCodigosPostales, this);
    if (!elegido.isEmpty()) {
        cajas_.value(QStringLiteral("Text11"))->setText(elegido.left(5));
        // Called directly because the box may not have the focus, and then no FocusOut would come
        // to start the reading.
        LEECODIGOPOSTAL();
    }
    QApplication::restoreOverrideCursor();
}

// Entry n is row n of the grid, section rows included. aj::Maxima, the defaults and the stored
// fields count by the same number, so no row may be left out.
QStringList EMPRESA::ValoresFa() const
{
    QStringList v;
    for (int fila = 0; fila < aj::FilasFa; ++fila)
        v << fa_->TextMatrix(fila, 2);
    return v;
}

// Sees the events of the logo, the lookup buttons and the edit boxes before they do. It acts and,
// in most cases, lets the event go on to its widget; codigoProduccion alone can hold one back. In
// the production program the code and name boxes follow that other path.
bool EMPRESA::eventFilter(QObject *objeto, QEvent *evento)
{
    QLineEdit *codigo = cajas_.value(QStringLiteral("Text14"));
    // On release and only for the right button, the menu opens at the mouse.
    if (objeto == picture2_ && evento->type() == QEvent::MouseButtonRelease) {
        auto *raton = static_cast<QMouseEvent *>(evento);
        if (raton->button() == Qt::RightButton)
            menuin_->popup(raton->globalPosition().toPoint());
        return QWidget::eventFilter(objeto, evento);
    }
    // The first lookup button is let through with an empty code, since it is the one that finds a
    // company.
    if (qobject_cast<QToolButton *>(objeto) && evento->type() == QEvent::FocusIn && !cargando_) {
        // No lookup before there is a company code.
        if (objeto != botones_.value(QStringLiteral("Picture1")) && codigo->text().isEmpty())
            vuelveACodigo();
        return QWidget::eventFilter(objeto, evento);
    }
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    if (!caja)
        return QWidget::eventFilter(objeto, evento);
    const QString nombre = caja->objectName();
    if (uso_ == Uso::Produccion && (nombre == QStringLiteral("Text14") || nombre == QStringLiteral("Text2")))
        return codigoProduccion(caja, evento) || QWidget::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn:
        // While a company is being read the code itself moves texts and focus; taking that for a
        // user's step would start a second reading inside the first.
        if (cargando_)
            break;
        if (nombre == QStringLiteral("Text14") && empresaPrecargada_ == 1) {
            empresaPrecargada_ = 0;
            QMetaObject::invokeMethod(cajas_.value(QStringLiteral("Text2")), qOverload<>(&QWidget::setFocus),
                                      Qt::QueuedConnection);
        } else if (nombre == QStringLiteral("Text2") && !EsCodigoEmpresaValido(ui::CodigoDe(codigo))) {
            // The focus goes back to the code after the message, so no name can be typed for a
            // company without a valid code.
            avisaCodigoEmpresa();
            vuelveACodigo();
        } else if (guardadas.contains(nombre) && codigo->text().trimmed().isEmpty()) {
            vuelveACodigo();
        }
        break;
    case QEvent::FocusOut:
        if (cargando_)
            break;
        // The watch has filled a code typed short out by now.
        if (nombre == QStringLiteral("Text14")) {
            // Leaving the code box is what reads the company; with an empty box CARGAEMPRESA
            // returns at once.
            CARGAEMPRESA();
        } else if (nombre == QStringLiteral("Text11")) {
            if (!caja->text().trimmed().isEmpty())
                LEECODIGOPOSTAL();
        } else if (nombre == QStringLiteral("Text9") || nombre == QStringLiteral("Text10")) {
            // A town or province typed by hand is stored under the postal code in Text11 when its
            // box is left, so that the code finds it the next time.
            GUARDAPOST();
        } else if (nombre == QStringLiteral("Text23")) {
            // The box is filled out first, because leecontadores looks the series up by the text
            // in it.
            caja->setText(ui::CodigoDe(caja));
            leecontadores();
        } else if (nombre == QStringLiteral("Text117")) {
            if (!caja->text().trimmed().isEmpty())
                LEEHACIENDA();
        } else if (nombre == QStringLiteral("Text16") || nombre == QStringLiteral("Text119")) {
            ESCRIBEHACIENDA();
        }
        break;
    case QEvent::MouseButtonPress:
        if (nombre == QStringLiteral("Text14")) {
            // A click into the code box means that another company will be typed, so the window is
            // emptied first, unless the company in it was loaded at the start.
            if (empresaPrecargada_ != 1) {
                LIMPIAEMPRESA();
                LIMPIAFA();
            }
            empresaPrecargada_ = 0;
        }
        break;
    case QEvent::MouseButtonDblClick:
        // A double click empties the series code and its description together, so that a
        // description is not left beside another series.
        if (nombre == QStringLiteral("Text23")) {
            caja->clear();
            cajas_.value(QStringLiteral("Text24"))->clear();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

// The production program's code box: Enter moves on with the code filled
// out, or asks for a name when it names no company; the company is read
// each time the name box is entered.
bool EMPRESA::codigoProduccion(QLineEdit *caja, QEvent *evento)
{
    QLineEdit *codigo = cajas_.value(QStringLiteral("Text14"));
    QLineEdit *nombre = cajas_.value(QStringLiteral("Text2"));
    // Queued, since the focus must not be moved while a focus event is still being handled.
    const auto aNombre = [nombre] {
        QMetaObject::invokeMethod(nombre, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    };
    switch (evento->type()) {
    case QEvent::FocusIn: {
        // Coming back from a message box or a menu is no entry.
        const Qt::FocusReason razon = static_cast<QFocusEvent *>(evento)->reason();
        // Coming back counts as such only for the box that was noted when the window or a menu
        // took the focus. Without this test, closing a message box over the code box would look
        // like a new entry and empty the window.
        const bool vuelta = caja == salidaSinDejarla_
                            && (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason);
        // The note serves for one return, whichever box receives the focus.
        salidaSinDejarla_ = nullptr;
        if (cargando_ || vuelta)
            return false;
        if (caja == codigo) {
            if (empresaPrecargada_ == 1) {
                empresaPrecargada_ = 0;
                // The loaded company is kept and the focus goes on to the name box, whose entry
                // reads it once more.
                aNombre();
            } else {
                // This also empties the code box, and through textChanged closes the pages until
                // five characters are typed again.
                LIMPIAEMPRESA();
            }
        } else {
            if (codigo->text().isEmpty())
                vuelveACodigo();
            leeEmpresaProduccion();
        }
        return false;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason razon = static_cast<QFocusEvent *>(evento)->reason();
        if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason) {
            salidaSinDejarla_ = caja; // another window came over it: the box is not left
            return false;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
        if (caja == codigo) {
            if (empresaPrecargada_ != 1) {
                LIMPIAEMPRESA();
                LIMPIAFA();
            }
            empresaPrecargada_ = 0;
        }
        return false;
    case QEvent::KeyPress: {
        // The watch has filled the code out by now; Tab goes on to the name
        // box by itself.
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Keys other than Enter go on to the box as usual, and so does Enter in the name box.
        if (caja != codigo || (tecla != Qt::Key_Return && tecla != Qt::Key_Enter))
            return false;
        // A code such as 00012 leads to the name box, whose entry reads the company. An empty code
        // or 00000 names none, and the user is asked for a name instead. Both ways return true, so
        // the Enter is used up here.
        if (nombraEmpresa(ui::CodigoDe(codigo))) {
            aNombre();
            return true;
        }
        const QString buscado = ui::dialogos().InputBox(
            ui::TextoLibre{},
            QStringLiteral("Introduzca el nombre de la empresa a buscar. Si lo prefiere, puede indicar las primeras "
                           "letras del nombre.\rPULSE CANCEL PARA ABANDONAR"),
            QStringLiteral("BUSQUEDA DE EMPRESAS"));
        if (!buscado.isEmpty()) {
            // The typed name travels in the session's key, where BuscaEmpresaPorNombre picks it
            // up.
            estado().ClaveBusqueda = buscado;
            BuscaEmpresaPorNombre();
            aNombre();
        }
        return true;
    }
    default:
        return false;
    }
}

// Takes the same reading steps as CARGAEMPRESA, without its check of the code and without opening
// the pages, which follow the code box here. LeerEmpresa must be first, as it sets the account
// width, and leerempesa2 before RELLENACUENTAS, so that the stored accounts are on screen when the
// rest are filled.
void EMPRESA::leeEmpresaProduccion()
{
    cargando_ = true;
    LeerEmpresa();
    leerempesa2();
    LEEREMPRESA3();
    picture2_->update();
    RELLENACUENTAS();
    leecontadores();
    cargando_ = false;
}

void EMPRESA::vuelveACodigo()
{
    QLineEdit *codigo = cajas_.value(QStringLiteral("Text14"));
    // Moving the focus from inside a focus event is left to the event loop.
    QMetaObject::invokeMethod(codigo, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
}

void EMPRESA::LEECODIGOPOSTAL()
{
    // An unknown code leaves town and province as they are, for the user to type; GUARDAPOST
    // stores them when he leaves either box.
    const auto lugar = data::BuscaCodigoPostal(cajas_.value(QStringLiteral("Text11"))->text());
    if (!lugar)
        return;
    cajas_.value(QStringLiteral("Text9"))->setText(lugar->localidad);
    cajas_.value(QStringLiteral("Text10"))->setText(lugar->provincia);
    // Queued, because this usually runs while Text11 is losing the focus and a direct change would
    // be made inside that event.
    QMetaObject::invokeMethod(cajas_.value(QStringLiteral("Text15")), qOverload<>(&QWidget::setFocus),
                              Qt::QueuedConnection);
}

void EMPRESA::GUARDAPOST()
{
    data::GuardaCodigoPostal(cajas_.value(QStringLiteral("Text11"))->text(), cajas_.value(QStringLiteral("Text9"))->text(),
                             cajas_.value(QStringLiteral("Text10"))->text());
}

// Carries out a command by its key, from the buttons as from the side bar. Commands that need a
// company look first at whether the code box is empty; a key that matches nothing is ignored.
void EMPRESA::Comando(const QString &clave)
{
    QLineEdit *codigo = cajas_.value(QStringLiteral("Text14"));
    const bool vacio = codigo->text().trimmed().isEmpty();
    if (clave == QStringLiteral("NUEVA")) {
        LIMPIAEMPRESA();
        LIMPIAFA();
        // After LIMPIAFA, which empties the column that the defaults are written into.
        rejapordefecto();
        codigo->setFocus();
    } else if (clave == QStringLiteral("GRABAR")) {
        if (vacio)
            return;
        // The window is emptied only when the company was stored. After a refusal the data stays
        // on screen, so that it can be corrected and saved again.
        if (EscribeEmpresa()) {
            LIMPIAEMPRESA();
            LIMPIAFA();
        }
        codigo->setFocus();
    } else if (clave == QStringLiteral("BORRAR")) {
        // What cannot be deleted is told before anything is asked.
        if (vacio) {
            codigo->setFocus();
            return;
        }
        // A code made of zeros is refused here, before the question, as is one that is not valid.
        if (!nombraEmpresa(codigo->text().trimmed())) {
            avisaCodigoEmpresa();
            codigo->setFocus();
            return;
        }
        if (ui::dialogos().MsgBox(QStringLiteral("Está a punto de eliminar una Empresa. ¿Seguro que desea eliminarla?"),
                                  ui::vbYesNo | ui::vbQuestion, TituloGestion)
            != ui::vbYes)
            return;
        // Before the window is emptied: BORRAEMPRESA takes the code from the box that
        // LIMPIAEMPRESA clears.
        BORRAEMPRESA();
        LIMPIAEMPRESA();
        LIMPIAFA();
        rejapordefecto();
        codigo->setFocus();
    } else if (clave == QStringLiteral("PLAN") || clave == QStringLiteral("IMPUESTOS")
               || clave == QStringLiteral("DATOS")) {
        // The numbers are the positions in which construye adds the pages: PLAN is 1, IMPUESTOS 2
        // and DATOS 3. Without a company the page does not change.
        if (!vacio)
            tab_->setCurrentIndex(clave == QStringLiteral("PLAN") ? 1 : clave == QStringLiteral("IMPUESTOS") ? 2 : 3);
    } else if (clave == QStringLiteral("LISTADO")) {
        // The company on screen is stored first, so that the index shows it;
        // an empty code box stores nothing.
        if (!vacio)
            EscribeEmpresa();
        report::ParametrosInforme &p = report::parametrosInforme();
        p.InformePlantilla = CarpetaPrograma() + QStringLiteral("\\Informes\\Indice de Empresas.rpt");
        p.InformeBases[1] = CarpetaPrograma() + QStringLiteral("\\Empresas de Torvex.mdb");
        p.InformeTitulo = QStringLiteral("Listado de Empresas");
        report::MuestraDialogoInforme(this);
    } else if (clave == QStringLiteral("AYUDA")) {
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\torv9hys.htm"));
    } else if (clave == QStringLiteral("SALIR")) {
        // Done before closing, while the box still has the code; an empty box leaves the user's
        // last company as it was.
        if (!vacio)
            GUARDAACTIVA();
        close();
        emit Cerrada();
    }
}

void EMPRESA::alCambiarTab(int indice)
{
    switch (indice) {
    case 0:
        cajas_.value(QStringLiteral("Text1"))->setFocus();
        break;
    case 1:
        fa_->setFocus();
        break;
    case 2:
        // The digits may have been changed on the properties page, so the width is taken from the
        // grid again before accounts are filled with it.
        maxima();
        RELLENACUENTAS();
        break;
    case 3:
        cajas_.value(QStringLiteral("Text20"))->setFocus();
        break;
    default:
        break;
    }
    // Whatever page is entered, the VAT grid goes back to its first account cell.
    fe_->Select(1, 2);
}

// Reads the company in the code box into the whole window. Each way out after cargando_ is set has
// to clear it and restore the cursor, or the focus handlers would stay silent and the cursor busy.
void EMPRESA::CARGAEMPRESA()
{
    QLineEdit *codigo = cajas_.value(QStringLiteral("Text14"));
    // With cargando_ set this is a call from within a reading and is left out; an empty box asks
    // for nothing.
    if (cargando_ || codigo->text().trimmed().isEmpty())
        return;
    cargando_ = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    codigo->setText(ui::CodigoDe(codigo));
    // The code becomes part of the company's folder: only five digits pass.
    if (!EsCodigoEmpresaValido(codigo->text())) {
        avisaCodigoEmpresa();
        QApplication::restoreOverrideCursor();
        cargando_ = false;
        // Queued, so the focus returns when the current event is over, with the rejected text
        // still in the box.
        vuelveACodigo();
        return;
    }
    // LeerEmpresa opens the company and sets the account width on which the later steps rest. The
    // stored accounts come next, and RELLENACUENTAS works on them only after that.
    LeerEmpresa();
    leerempesa2();
    picture2_->update();
    LEEREMPRESA3();
    RELLENACUENTAS();
    leecontadores();
    // In the production program the next test can close the pages again: a company that does not
    // exist has left the code box empty in LeerEmpresa.
    tab_->setEnabled(true);
    if (uso_ == Uso::Produccion)
        habilitaPorCodigo();
    QApplication::restoreOverrideCursor();
    cargando_ = false;
}

void EMPRESA::habilitaPorCodigo()
{
    // The company's pages open only with a whole code in the box.
    const bool completo = cajas_.value(QStringLiteral("Text14"))->text().trimmed().size() == 5;
    tab_->setEnabled(completo);
    fa_->setEnabled(completo);
}

// Gathers the whole window into one value without changing it. LeerEmpresa also uses it as the
// starting point of a reading and EscribeEmpresa as what is to be stored, so a field missing here
// would be missing in both.
data::DatosEmpresa EMPRESA::datosEnPantalla() const
{
    data::DatosEmpresa d;
    for (const auto &[caja, campo] : FichaEmpresa::CajasEMP())
        d.cajas[caja] = cajas_.value(caja)->text();
    d.fa = ValoresFa();
    // The mask keeps the stored password unless one was typed.
    d.fa[77] = claveTienda_ ? *claveTienda_ : (d.fa[77].isEmpty() ? QString() : data::MascaraClaveTienda);
    d.logo = label2_->text();
    d.impuestos = cuentasEnPantalla();
    d.fiscales = fiscalEnPantalla();
    d.serie = cajas_.value(QStringLiteral("Text23"))->text();
    d.numeracion = serieEnPantalla();
    d.numeracionLeida = serieLeida_;
    return d;
}

// Reads the company's record and, when it is another one than the session's, makes it the active
// company. An unknown code leads to the creation of the company, except in the production program,
// which tells the user and empties the window.
void EMPRESA::LeerEmpresa()
{
    // The defaults go into the grid before datosEnPantalla copies it, so d holds them when the
    // record is read over it.
    rejapordefecto();
    const QString codigo = cajas_.value(QStringLiteral("Text14"))->text();
    data::DatosEmpresa d = datosEnPantalla();
    if (!FichaEmpresa::Lee(codigo, d)) {
        if (uso_ == Uso::Produccion) {
            ui::dialogos().MsgBox(QStringLiteral("La nueva empresa deber ser creada desde Torvex"), ui::vbInformation,
                                  QStringLiteral("Produccion"));
            LIMPIAEMPRESA();
            return;
        }
        DEUNAEMP();
        return;
    }
    if (uso_ == Uso::Torvex && codigo.trimmed() != sesion().EmpresaActiva) {
        // The databases are closed while the session still points to the old company; only then is
        // the new one made active, the shared bases opened and the company's own after them.
        data::CIERRABASES();
        FijaEmpresaActiva(codigo.trimmed());
        // The year chosen in the main bar goes with the new company; an empty one leaves the
        // session's year alone.
        const QString ejercicio = data::EjercicioDeLaBarra();
        if (!ejercicio.isEmpty())
            sesion().EjercicioActivo = ejercicio;
        LEEERDIRECTORIO();
        data::AbreEmpresaActiva();
        // Read a second time, now from the databases opened for this company; d is built afresh so
        // that nothing of the first reading remains in it.
        d = datosEnPantalla();
        FichaEmpresa::Lee(codigo, d);
    }
    for (const auto &[caja, campo] : FichaEmpresa::CajasEMP())
        cajas_.value(caja)->setText(d.cajas.value(caja));
    // Section rows are skipped because they hold no value, and row 0 is not written.
    for (int fila = 1; fila < aj::FilasFa; ++fila)
        if (!aj::EsSeccion(fila))
            fa_->setTextMatrix(fila, 2, d.fa.value(fila));

    label2_->setText(d.logo);
    const QString logo = d.logo.trimmed();
    data::sesionEmpresa().RutaLogotipo = CarpetaPrograma() + QStringLiteral("/") + logo;
    // The image is loaded only for a non-empty name that can stand as one part of a path, since it
    // is joined to the program folder. An image that cannot be read leaves the picture as it was.
    if (!logo.isEmpty() && EsParteDeRutaSegura(logo)) {
        QPixmap imagen(data::sesionEmpresa().RutaLogotipo);
        if (!imagen.isNull())
            picture2_->setPixmap(imagen);
    }
    picture2_->update();

    // Taken from the grid after the values are in it. anchoImpuesto, RELLENACUENTAS and the
    // defaults all read the width from the session, so it has to be set before the accounts are
    // read.
    longitudCuenta_ = aj::Maxima(ValoresFa());
    sesion().DigitosCuenta = longitudCuenta_;
    // Rows 29 and 35 are kept twice, in the company's session and in the program's state.
    // EscribeEmpresa renews both copies after a save; one updated alone would leave the two apart.
    data::sesionEmpresa().TipoPrecioCoste = d.fa.value(29);
    data::sesionEmpresa().ModoActualizaPVP = d.fa.value(35).trimmed();
    estado().LogotipoEmpresa = data::sesionEmpresa().RutaLogotipo;
    estado().TipoPrecioCoste = data::sesionEmpresa().TipoPrecioCoste;
    estado().ActualizaPreciosVenta = data::sesionEmpresa().ModoActualizaPVP;
    // Last of the values: it needs the company's tables open for its lists, and it changes the
    // cells from the stored code to the list's text, while the lines above use the values as read.
    expandeCodigos();
    fa_->setCol(1);
}

void EMPRESA::LEEERDIRECTORIO()
{
    // The start's own sequence, so that no shared database is left closed.
    AbreBasesComunes();
    try {
        // An exception here is passed over, so a temporary database that cannot be made or opened
        // does not stop the company from being read.
        CreaBDTempPension();
        AbreBDTempPension();
    } catch (const std::exception &) {
    }
}

void EMPRESA::VERCUANTAS()
{
    bool mostrado = false;
    // The label and the bar appear with the first report of progress, so nothing is shown when
    // there is nothing to copy. The flag keeps the page from being changed again at each later
    // report.
    data::CreacionEmpresa::VERCUANTAS([&](int porcentaje) {
        if (!mostrado) {
            label38_->show();
            progressBar1_->show();
            tab_->setCurrentIndex(0);
            mostrado = true;
        }
        progressBar1_->setValue(porcentaje);
    });
    label38_->hide();
    progressBar1_->hide();
}

// Replaces the value of each row by its entry in the row's list. The row has to be selected first,
// because vercombo works on the current row and ComboList then gives that row's list.
void EMPRESA::expandeCodigos()
{
    for (int fila = 1; fila < aj::FilasFa; ++fila) {
        fa_->Select(fila, 2);
        vercombo();
        fa_->setTextMatrix(fila, 2, aj::ExpandeEnLista(fa_->TextMatrix(fila, 2), fa_->ComboList()));
    }
}

namespace {
// "SÍ" in the stored text, with the system's capitals ("sí" passes, "Si" not).
bool esSi(const QString &texto)
{
    return texto.trimmed().left(2).toUpper() == QStringLiteral("SÍ");
}

// Text that is no number, empty text included, gives no value, and the caller then keeps the
// decimals it had: "2" gives 2, "" gives nothing.
std::optional<double> numeroGuardado(const QString &texto)
{
    bool ok = false;
    const double n = texto.toDouble(&ok);
    return ok ? std::optional<double>(n) : std::nullopt;
}
} // namespace

// Stores the company on screen and brings the session up to date with it. It gives false when the
// store refuses the record, after showing why, and Comando then keeps the window as it is.
bool EMPRESA::EscribeEmpresa()
{
    // One copy taken at the start: the record and the session values below come from the same
    // state of the window.
    const data::DatosEmpresa d = datosEnPantalla();
    maxima();
    bool nueva = false;
    bool grabada = true;
    try {
        // True means that the record is a new one, which is what makes the main bar's list be
        // filled again further down.
        nueva = FichaEmpresa::Escribe(d);
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(e.description(), ui::vbOKOnly | ui::vbExclamation, TituloGestion);
        grabada = false;
    }

    // What the grid and the label say takes effect even when the record was
    // refused; what comes from the stored fields only once they are stored.
    EstadoSesion &e = estado();
    // The flag is the reverse of the answer: "SÍ" gives 0, and another text or an empty one gives
    // 1.
    e.BloqueoFacturasCompra = esSi(d.fa.value(36)) ? 0 : 1;
    e.BloqueoFacturasVenta = esSi(d.fa.value(42)) ? 0 : 1;
    e.LogotipoEmpresa = CarpetaPrograma() + QStringLiteral("/") + d.logo.trimmed();
    data::sesionEmpresa().RutaLogotipo = e.LogotipoEmpresa;
    if (!grabada)
        return false;

    // Here "SÍ" gives 1, unlike the two above. The text is the one that TextoAGuardar gives for
    // the store, not the cell's.
    e.OcultarArticulosObsoletos = esSi(FichaEmpresa::TextoAGuardar(8, d.fa.value(8))) ? 1 : 0;
    // How articles are valued and priced holds from the next document on, as
    // a company read into the window gives it.
    data::sesionEmpresa().TipoPrecioCoste = FichaEmpresa::TextoAGuardar(29, d.fa.value(29));
    data::sesionEmpresa().ModoActualizaPVP = FichaEmpresa::TextoAGuardar(35, d.fa.value(35));
    e.TipoPrecioCoste = data::sesionEmpresa().TipoPrecioCoste;
    e.ActualizaPreciosVenta = data::sesionEmpresa().ModoActualizaPVP;
    e.MonedaBase = FichaEmpresa::TextoAGuardar(10, d.fa.value(10));
    // The stored short form is turned into the name that the session uses, before it is copied to
    // the company's session.
    if (e.MonedaBase.toUpper() == QStringLiteral("PTS"))
        e.MonedaBase = QStringLiteral("Pesetas");
    data::sesionEmpresa().MonedaEmpresa = e.MonedaBase;
    // The typed password is stored by now; from here on a save sends the mask, which keeps it.
    claveTienda_.reset();
    // The counters are read back, so that the next save starts from the stored ones.
    serieLeida_ = data::LeeSerie(d.serie);
    // The series just stored is offered by the main bar at once.
    renuevaSeriesDeLaBarra();
    double *decimales[] = {&e.DecimalesCantidades, &e.DecimalesPrecios, &e.DecimalesImportes};
    // Rows 11, 12 and 13 are the decimals of quantities, prices and amounts, in the order of the
    // array: row 12 goes to index 1, the prices. A row without a number leaves its value as it
    // was.
    for (int fila = 11; fila <= 13; ++fila)
        if (const auto n = numeroGuardado(FichaEmpresa::TextoAGuardar(fila, d.fa.value(fila))))
            *decimales[fila - 11] = *n;
    // After the three values, since the masks are worked out from them.
    opciones::CalculaMascarasDecimales();

    // The user's last company, and the main bar's list when it gained one.
    const QString codigo = d.cajas.value(QStringLiteral("Text14")).trimmed();
    // A code without a positive number, such as 00000, is not noted as the user's last company.
    if (aj::NumeroInicial(codigo) > 0)
        AnotaEmpresaUsuario(sesion().UsuarioActivo, codigo);
    // The main window may not exist, hence the second test.
    if (nueva && principal())
        principal()->RellenaComboEmpresas();
    return true;
}

// Deletes the company in the code box and leaves the session on one that exists. The databases are
// closed at the start and opened again at the end, also when nothing could be deleted, so that the
// program goes on with its active company.
void EMPRESA::BORRAEMPRESA()
{
    const QString codigo = cajas_.value(QStringLiteral("Text14"))->text().trimmed();
    // Nothing of the open company may stay open while a folder goes.
    data::CreacionEmpresa::CierraBasesEmpresa();
    switch (FichaEmpresa::Borra(codigo)) {
    case FichaEmpresa::Borrado::CodigoNoValido:
        avisaCodigoEmpresa();
        break;
    case FichaEmpresa::Borrado::FicherosEnUso:
        ui::dialogos().MsgBox(QStringLiteral("No se puede eliminar la empresa ") + codigo
                                  + QStringLiteral(": otro programa tiene abiertos sus ficheros."),
                              ui::vbOKOnly | ui::vbExclamation, TituloGestion);
        break;
    case FichaEmpresa::Borrado::Fallo:
        ui::dialogos().MsgBox(QStringLiteral("La empresa ") + codigo
                                  + QStringLiteral(" no se ha podido eliminar por completo."),
                              ui::vbOKOnly | ui::vbExclamation, TituloGestion);
        break;
    case FichaEmpresa::Borrado::Borrada:
        break;
    }
    // The session stays on a company that exists.
    if (sesion().EmpresaActiva == codigo && !QDir(sesion().CarpetaEmpresa).exists()) {
        const QString otra = FichaEmpresa::PrimeraEmpresa();
        if (otra.isEmpty()) {
            sesion().EmpresaActiva.clear();
            sesion().CarpetaEmpresa.clear();
        } else {
            FijaEmpresaActiva(otra);
        }
    }
    if (!sesion().EmpresaActiva.isEmpty())
        data::AbreEmpresaActiva();
}

// Creates the company whose code is in the box, after LeerEmpresa has found none. It ends in one
// of two ways: everything created and the session on the new company, or the creation undone and
// the user told which files failed.
void EMPRESA::DEUNAEMP()
{
    QLineEdit *codigo = cajas_.value(QStringLiteral("Text14"));
    const QString nuevo = codigo->text().trimmed();
    if (nuevo.isEmpty())
        return;
    if (!data::CreacionEmpresa::PreparaCarpeta(nuevo))
        return;
    // Set before the progress dialog is run, so that the new code is in the session while the
    // dialog works.
    data::sesionEmpresa().CodigoElegido = nuevo;
    QStringList fallos;
    {
        // The inner block destroys the dialog before the creation is undone or a message is shown;
        // its list of failures is copied out first.
        estatus progreso(this);
        progreso.exec();
        fallos = progreso.Fallos();
    }
    if (!fallos.isEmpty()) {
        // A company with missing files is no company: it is taken back whole.
        const bool deshecha = data::CreacionEmpresa::DeshazCreacion(nuevo);
        ui::dialogos().MsgBox(QStringLiteral("No se han podido crear las bases de datos para la empresa número ") + nuevo
                                  + QStringLiteral(":\n\n") + fallos.join(QLatin1Char('\n'))
                                  + (deshecha ? QStringLiteral("\n\nLa empresa no se ha creado.")
                                              : QStringLiteral("\n\nLa empresa no se ha creado, pero no se ha podido "
                                                               "eliminar del todo su carpeta ")
                                                    + QDir::toNativeSeparators(*CarpetaDeEmpresa(nuevo))
                                                    + QStringLiteral(".")),
                              ui::vbCritical, QStringLiteral("Creación de Empresas"));
        codigo->setFocus();
        return;
    }
    leeformaspago();
    LeerAlmacen();
    ui::dialogos().MsgBox(QStringLiteral("Las bases de datos para la empresa número ") + nuevo
                              + QStringLiteral(" han sido creadas correctamente. Por favor, introduzca ahora los datos "
                                               "de la empresa."),
                          ui::vbInformation, QStringLiteral("Creación de Empresas"));
    // Reached only when no file has failed, so a creation that went wrong does not make its
    // company the active one here.
    FijaEmpresaActiva(nuevo);
    codigo->setText(nuevo);
    cajas_.value(QStringLiteral("Text2"))->setFocus();
}

// Empties the window for another company, the code box included, so a caller that still needs the
// code must take it before. The properties grid is not touched: that is the work of LIMPIAFA.
void EMPRESA::LIMPIAEMPRESA()
{
    numera_->setRedraw(false);
    for (int col = 1; col <= 2; ++col)
        for (int fila = 1; fila <= 6; ++fila)
            numera_->setTextMatrix(fila, col, fila == 6 ? QStringLiteral("1") : QStringLiteral("0"));
    numera_->Select(0, 0);
    numera_->setRedraw(true);
    // The counters of the earlier company are forgotten along with its cells, so that they are not
    // handed over as read with the next one.
    serieLeida_.reset();
    label2_->clear();
    picture2_->clear();
    for (ui::FlexGrid *g : std::as_const(rejas_))
        for (int fila = 1; fila < g->Rows(); ++fila)
            for (int col = 0; col < g->Cols(); ++col)
                g->setTextMatrix(fila, col, QString());
    // The rates stay: they are every company's.
    for (ui::FlexGrid *g : {fe_, fi_})
        for (int fila = 1; fila < g->Rows(); ++fila)
            for (int col = 2; col < g->Cols(); ++col)
                g->setTextMatrix(fila, col, QString());
    for (QCheckBox *c : std::as_const(checks_))
        c->setChecked(false);
    // The series boxes keep the series in hand.
    for (auto it = cajas_.cbegin(); it != cajas_.cend(); ++it)
        if (it.key() != QStringLiteral("Text23") && it.key() != QStringLiteral("Text24"))
            it.value()->clear();
    // A password typed but not saved is dropped, or it would be stored in the next company that is
    // saved.
    claveTienda_.reset();
    tab_->setCurrentIndex(0);
}

void EMPRESA::LIMPIAFA()
{
    for (int fila = 0; fila < aj::FilasFa; ++fila)
        fa_->setTextMatrix(fila, 2, QString());
}

// Writes only the rows that have a default; the others keep their text, so LIMPIAFA has to run
// before where an empty grid is wanted. Some defaults may depend on the account width, which is
// taken from the session.
void EMPRESA::rejapordefecto()
{
    for (int fila = 0; fila < aj::FilasFa; ++fila)
        if (const auto v = aj::Defecto(fila, sesion().DigitosCuenta))
            fa_->setTextMatrix(fila, 2, *v);
}

// Prepares the editor for the current row: the kind of figure, the list and the mask. These belong
// to the grid and not to the row, so it has to run each time the row changes, and expandeCodigos
// calls it row by row.
void EMPRESA::vercombo()
{
    const int fila = fa_->Row();
    // The rows of a payment's terms take days; a port, its number.
    std::optional<ui::TipoCifra> cifra;
    if (fila >= 2 && fila <= 4)
        cifra = ui::DiasOPlazos();
    else if (fila == 5 || fila == 6)
        cifra = ui::DiaDelMes();
    else if (fila == 78)
        cifra = ui::Entero(0, 65535);
    // Set also when it is empty, so that a row of plain text does not keep the figure kind of the
    // row before.
    fa_->setCifra(cifra);
    // The heading rows of a section and row 0 have no value to choose, so list and mask are taken
    // away.
    if (fila < 1 || fila >= aj::FilasFa || aj::EsSeccion(fila)) {
        fa_->setComboList(QString());
        fa_->setEditMask(QString());
        return;
    }
    switch (aj::TipoLista(fila)) {
    case aj::Lista::Fija:
        fa_->setComboList(aj::ListaFija(fila));
        break;
    case aj::Lista::FormasPago:
        leeformaspago();
        break;
    case aj::Lista::Almacenes:
        LeerAlmacen();
        break;
    case aj::Lista::Ninguna:
        fa_->setComboList(QString());
        break;
    }
    switch (aj::MascaraDe(fila)) {
    case aj::Mascara::Pon:
        fa_->setEditMask(aj::MascaraDosCaracteres);
        break;
    case aj::Mascara::Quita:
        fa_->setEditMask(QString());
        break;
    case aj::Mascara::Mantiene:
        break;
    }
}

// Works the account width out from the values in the properties grid and keeps it here and in the
// session, where the other methods read it. It must run after a change in that grid and before
// accounts are measured, filled or adjusted.
int EMPRESA::maxima()
{
    longitudCuenta_ = aj::Maxima(ValoresFa());
    sesion().DigitosCuenta = longitudCuenta_;
    return longitudCuenta_;
}

namespace {
// One item per row of a table, in the order of its index; empty when the
// table has no rows or is not open.
QString listaDe(const dao::RecordsetRef &rs, const QString &indice, const char *codigo, const char *descripcion)
{
    QString lista;
    try {
        if (!rs.isSet() || !rs->isOpen())
            return lista;
        // This changes the index and the position of a recordset that other code shares, so nobody
        // may count on its old position after a list is made.
        rs->setIndex(indice);
        // An error in the middle ends the loop, and the items gathered so far are returned.
        for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
            lista += aj::ItemLista(rs->value(codigo).toString(), rs->value(descripcion).toString());
    } catch (const dao::Error &) {
    }
    return lista;
}
} // namespace

void EMPRESA::leeformaspago()
{
    // An empty list is not put into the grid, so a table that is closed or has no rows leaves the
    // list that was there.
    const QString lista = listaDe(data::RsFORMASPAGO, QStringLiteral("FORMASPAGOINDICE"), "FORMCODIGO", "FORMDESCRI");
    if (!lista.isEmpty())
        fa_->setComboList(lista);
}

void EMPRESA::LeerAlmacen()
{
    // The warehouses go by the same rule as the forms of payment: the list is replaced only when
    // there is something to offer.
    const QString lista = listaDe(data::RsALMACEN, QStringLiteral("ALMACENINDICE"), "ALMCODIGO", "ALMDESCRI");
    if (!lista.isEmpty())
        fa_->setComboList(lista);
}

} // namespace torvex::session
