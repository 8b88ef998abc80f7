/*
 * Builds and drives the portfolio window, where a side bar picks a portfolio, a grid lists its
 * receipts or remittances, and a lower panel follows the choice. A group click goes through
 * CambiaCartera, which rebuilds the grid's header and then reads its rows; an item click goes to
 * Comando. What a row stands for is kept in the grid itself, as row and cell data beside the
 * visible text, and the edit, selection and delete steps read it back from there. The widgets must
 * be built before Form_Load, which fills them.
 */
#include "finance/cartera/cartera.h"

#include "data/Filas.h"
#include "data/companias/CarteraContabilidad.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/sesion/Santos.h"
#include "finance/cartera/Dibujos.h"
#include "finance/cartera/ListaRecibos.h"
#include "finance/cartera/ReglasCartera.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/devices/Lanzador.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/LecturaCifras.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/mando/ValoresMando.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::finance {

namespace {

const QColor Crema(255, 224, 192);
const QColor Granate(128, 0, 0);
const QString FormatoImporte = QStringLiteral("#,##0.00");


QFrame *panel(QWidget *padre, const char *nombre)
{
    auto *f = new QFrame(padre);
    f->setObjectName(QString::fromLatin1(nombre));
    f->setFrameShape(QFrame::StyledPanel);
    // The filter and bank panels float over the grid, so they need an opaque background for its
    // rows not to show through.
    f->setAutoFillBackground(true);
    return f;
}

} // namespace

// Fifteen significant digits drop the tail of binary arithmetic: 0.1 + 0.2 gives "0.3", shown as
// "0,3" where the system decimal is a comma. No thousands separator is added.
QString cartera::TextoNumero(double v)
{
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), sesion().DecimalDelSistema);
}

// A null date becomes an empty cell, so no invalid date reaches the formatter.
QString cartera::TextoFecha(const QVariant &v)
{
    return v.isNull() ? QString() : ui::FormateaFecha(v.toDateTime().date());
}

// Without a main bar (a window driven on its own) the series is "00".
QString cartera::SerieDeLaBarra()
{
    if (ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL")))
        return canal->Text().trimmed();
    return QStringLiteral("00");
}

cartera::cartera(QWidget *padre)
    : QWidget(padre)
{
    setObjectName(QStringLiteral("cartera"));
    setWindowTitle(QStringLiteral("Cartera"));
    construye();
    Form_Load();
}

cartera::~cartera() = default;

void cartera::construye()
{
    resize(ui::TwipsAPixeles(15000), ui::TwipsAPixeles(10200, Qt::Vertical));
    auto *capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);

    lateral_ = new ui::SideBar(this);
    lateral_->setObjectName(QStringLiteral("SSListBar1"));
    lateral_->setFixedWidth(ui::TwipsAPixeles(2000));
    // The first text is the image's key, not its position. ANADOBOTONES names these keys in its
    // item tables, so both lists must change together.
    const struct {
        const char *clave, *signo;
        QRgb color;
    } iconos[] = {{"2", "L", 0x455A64},  {"6", "*", 0x00838F},  {"8", "R", 0x5D4037}, {"10", "E", 0x2E7D32},
                  {"11", "€", 0x1565C0}, {"13", "P", 0x6A1B9A}, {"14", "X", 0xC62828}, {"15", "D", 0xEF6C00}};
    for (const auto &i : iconos)
        lateral_->AddImage(QString::fromLatin1(i.clave), dibujos::Comando(QString::fromUtf8(i.signo), QColor(i.color)));
    // These captions are compared as text elsewhere, so they are more than labels. If "Clientes"
    // were renamed, CodigoCarteraDeGrupo would no longer return "0001" but would build a code from
    // the key "CLIENT", which gives "LIENT".
    lateral_->AddGroup(QStringLiteral("CLIENT"), QStringLiteral("Clientes"));
    lateral_->AddGroup(QStringLiteral("PROVEED"), QStringLiteral("Proveedores"));
    // Code that changes the group itself raises cargando_ first, so the change does not start a
    // reload through this signal.
    connect(lateral_, &ui::SideBar::GroupClick, this, [this] {
        if (!cargando_)
            CambiaCartera();
    });
    connect(lateral_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &item) { Comando(item); });
    capa->addWidget(lateral_);

    auto *derecha = new QVBoxLayout;
    derecha->setContentsMargins(6, 4, 6, 6);
    capa->addLayout(derecha, 1);

    auto *arriba = new QHBoxLayout;
    titulo_ = new QLabel(QStringLiteral("         Cartera de Clientes"), this);
    titulo_->setObjectName(QStringLiteral("SSPanel1"));
    titulo_->setStyleSheet(QStringLiteral("background:#1e3a5f; color:white; font-weight:bold; padding:4px;"));
    arriba->addWidget(titulo_, 1);
    concepto_ = new QLabel(QStringLiteral(" ✎ Concepto "), this);
    concepto_->setObjectName(QStringLiteral("Picture1"));
    concepto_->setToolTip(QStringLiteral("Doble clic: concepto de los recibos"));
    // A QLabel has no double-click signal, so eventFilter catches the event and opens the concept
    // box.
    concepto_->installEventFilter(this);
    arriba->addWidget(concepto_);
    arriba->addSpacing(8);
    fechaHoy_ = new QLabel(this);
    fechaHoy_->setObjectName(QStringLiteral("fechahoy"));
    arriba->addWidget(fechaHoy_);
    ayuda_ = new QToolButton(this);
    ayuda_->setObjectName(QStringLiteral("Picture11"));
    ayuda_->setText(QStringLiteral("?"));
    connect(ayuda_, &QToolButton::clicked, this, &cartera::Ayuda);
    arriba->addWidget(ayuda_);
    derecha->addLayout(arriba);

    apegar_ = new ui::FlexGrid(this);
    apegar_->setObjectName(QStringLiteral("APEGAR"));
    apegar_->setEditable(true);
    apegar_->setEnterAdvances(false);
    // The answer goes back through the reference `cancela`, so this must be a direct connection:
    // the grid reads it as soon as the signal returns.
    connect(apegar_, &ui::FlexGrid::BeforeEdit, this, [this](int fila, int col, bool &cancela) {
        cancela = !celdaEditable(fila, col);
        // The bank's reference is typed on a remittance row before it is credited.
        if (!cancela && col == 7)
            apegar_->setEditMaxLength(20);
        // Column 9 holds a remittance's charge date, a receipt's amount below it.
        const bool cargo = !cancela && col == 9 && TipoDeFila(fila) == Fila::Remesa;
        // The format belongs to the whole column, so it is cleared while a charge date is edited
        // there and alEditarRecibo puts the amount format back afterwards. A receipt's cell gets
        // the amount format here as well.
        if (!cancela && col == 9)
            apegar_->setColFormat(9, cargo ? QString() : FormatoImporte);
        // The rule is set on every edit that starts, also to none, so the date rule of a
        // remittance row does not carry over to the next cell edited.
        apegar_->setCifra(cargo ? std::optional(ui::Fecha()) : std::nullopt);
    }, Qt::DirectConnection);
    connect(apegar_, &ui::FlexGrid::RowColChange, this, &cartera::alCambiarCelda);
    connect(apegar_, &ui::FlexGrid::MouseUp, this,
            [this](Qt::MouseButton boton, Qt::KeyboardModifiers, const QPoint &) { APEGAR_MouseUp(boton); });
    connect(apegar_, &ui::FlexGrid::KeyUp, this, [this](int &tecla, Qt::KeyboardModifiers) { alSoltarTecla(tecla); });
    connect(apegar_, &ui::FlexGrid::MouseMove, this, &cartera::alMoverRaton);
    connect(apegar_, &ui::FlexGrid::AfterEdit, this, &cartera::alEditarRecibo);
    derecha->addWidget(apegar_, 2);

    pie_ = new QWidget(this);
    pie_->setObjectName(QStringLiteral("pie"));
    derecha->addWidget(pie_, 1);
    construyePie();

    auto *abajo = new QHBoxLayout;
    leyenda_ = panel(this, "Picture3");
    auto *capaLeyenda = new QHBoxLayout(leyenda_);
    capaLeyenda->setContentsMargins(4, 2, 4, 2);
    // The folder colours must agree with the ones ponFila draws on the rows: red for a credited
    // remittance, black for one already sent, plain for one still pending.
    const struct {
        const char *imagen, *etiqueta, *texto;
        QPixmap dibujo;
    } leyenda[] = {
        {"Image11", "Label9", "Recibo abonado en cuenta", dibujos::Abonado()},
        {"Image9", "Label8", "Recibo Impagado", dibujos::Cruz()},
        {"Image4", "Label7", "Remesa completa abonada en cuenta", dibujos::Carpeta(Qt::red)},
        {"Image3", "Label6", "Remesa pendiente de generar soporte magnético", dibujos::Carpeta()},
        {"Image2", "Label5", "Se procesó el soporte magnético y pendiente de abonar", dibujos::Carpeta(Qt::black)},
    };
    for (const auto &l : leyenda) {
        auto *imagen = new QLabel(leyenda_);
        imagen->setObjectName(QString::fromLatin1(l.imagen));
        imagen->setPixmap(l.dibujo);
        auto *texto = new QLabel(QString::fromUtf8(l.texto), leyenda_);
        texto->setObjectName(QString::fromLatin1(l.etiqueta));
        texto->setWordWrap(true); // the legend fits a narrow screen in two lines
        capaLeyenda->addWidget(imagen);
        capaLeyenda->addWidget(texto);
        capaLeyenda->addSpacing(8);
    }
    capaLeyenda->addStretch();
    abajo->addWidget(leyenda_, 1);
    auto *salir = new QPushButton(QStringLiteral("&Salir"), this);
    salir->setObjectName(QStringLiteral("Command1"));
    connect(salir, &QPushButton::clicked, this, &cartera::salte);
    abajo->addWidget(salir);
    derecha->addLayout(abajo);

    construyePaneles();
    // The grids' columns follow their own size, also when a panel first shows.
    for (ui::FlexGrid *g : {apegar_, opciones_, archivos_})
        g->viewport()->installEventFilter(this);
}

// Stacks two panels in the same place under the grid: the receipt options with the selected total,
// and the file copy list. The second starts hidden, and CambiaCartera shows one and hides the
// other as the group changes.
void cartera::construyePie()
{
    auto *capa = new QVBoxLayout(pie_);
    capa->setContentsMargins(0, 0, 0, 0);

    recibosPie_ = panel(pie_, "Picture5");
    auto *r = new QGridLayout(recibosPie_);
    tituloPie_ = new QLabel(QStringLiteral("          Gestión de Recibos de Clientes"), recibosPie_);
    tituloPie_->setObjectName(QStringLiteral("SSPanel5"));
    tituloPie_->setStyleSheet(QStringLiteral("background:#e0e0e0; font-weight:bold; padding:3px;"));
    r->addWidget(tituloPie_, 0, 0, 1, 3);
    opciones_ = new ui::FlexGrid(recibosPie_);
    opciones_->setObjectName(QStringLiteral("opcionesrec"));
    opciones_->setEditable(true);
    opciones_->setEnterAdvances(false);
    // Column 0 holds the option's label, so just its value in column 1 can be edited. The
    // connection is direct because the grid needs the answer before it goes on.
    connect(opciones_, &ui::FlexGrid::BeforeEdit, this,
            [](int, int col, bool &cancela) { cancela = col != 1; }, Qt::DirectConnection);
    connect(opciones_, &ui::FlexGrid::RowColChange, this, &cartera::verlineas);
    connect(opciones_, &ui::FlexGrid::AfterEdit, this, &cartera::alEditarOpcion);
    r->addWidget(opciones_, 1, 0, 2, 1);
    totalTitulo_ = new QLabel(QStringLiteral("Total Seleccionado"), recibosPie_);
    totalTitulo_->setObjectName(QStringLiteral("Label11"));
    total_ = new QLabel(recibosPie_);
    total_->setObjectName(QStringLiteral("Label10"));
    total_->setStyleSheet(QStringLiteral("font-weight:bold; font-size:14pt;"));
    total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r->addWidget(totalTitulo_, 1, 1, Qt::AlignRight | Qt::AlignBottom);
    r->addWidget(total_, 1, 2, Qt::AlignRight | Qt::AlignBottom);
    r->setColumnStretch(0, 2);
    r->setColumnStretch(1, 1);
    r->setRowStretch(2, 1);
    capa->addWidget(recibosPie_);

    copiaPie_ = panel(pie_, "CASOCARTERA");
    auto *c = new QVBoxLayout(copiaPie_);
    archivos_ = new ui::FlexGrid(copiaPie_);
    archivos_->setObjectName(QStringLiteral("ARCHIVOS"));
    archivos_->setRows(50);
    archivos_->setCols(3);
    archivos_->setFixedRows(1);
    archivos_->setFixedCols(0);
    archivos_->setEditable(true);
    archivos_->setEnterAdvances(false);
    connect(archivos_, &ui::FlexGrid::BeforeEdit, this,
            [](int, int col, bool &cancela) { cancela = col == 0; }, Qt::DirectConnection);
    // "Otra ruta" is an entry that asks for a folder, not a path, so choosing it opens the chooser
    // for that row. Another value stays in the cell as it is.
    connect(archivos_, &ui::FlexGrid::AfterEdit, this, [this](int fila, int col) {
        if (col == 1 && archivos_->TextMatrix(fila, 1) == QStringLiteral("Otra ruta"))
            EligeRuta(fila);
    });
    c->addWidget(archivos_, 1);
    ficheros_ = new QListWidget(copiaPie_);
    ficheros_->setObjectName(QStringLiteral("File1"));
    ficheros_->hide();
    auto *enviar = new QPushButton(QStringLiteral("Enviar &ahora"), copiaPie_);
    enviar->setObjectName(QStringLiteral("Command5"));
    connect(enviar, &QPushButton::clicked, this, &cartera::EnviaAhora);
    c->addWidget(enviar, 0, Qt::AlignRight);
    capa->addWidget(copiaPie_);
    copiaPie_->hide();
}

// Builds the receipt filter and the date and bank panel. Neither is added to a layout, so
// colocaPaneles has to give them their size and place whenever the window is resized.
void cartera::construyePaneles()
{
    // The receipt filter, over the grid.
    filtro_ = panel(this, "SSPanel2");
    auto *f = new QVBoxLayout(filtro_);
    auto *cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("  Filtro de Recibos"), filtro_), 1);
    auto *cerrar = new QToolButton(filtro_);
    cerrar->setObjectName(QStringLiteral("Picture2"));
    cerrar->setText(QStringLiteral("×"));
    connect(cerrar, &QToolButton::clicked, filtro_, &QWidget::hide);
    cabecera->addWidget(cerrar);
    f->addLayout(cabecera);
    pestanasFiltro_ = new QTabWidget(filtro_);
    pestanasFiltro_->setObjectName(QStringLiteral("SSTab1"));
    auto *fechas = new QWidget(pestanasFiltro_);
    auto *g = new QGridLayout(fechas);
    vencimientos_ = new QCheckBox(QStringLiteral("Vencimientos"), fechas);
    vencimientos_->setObjectName(QStringLiteral("Check1"));
    facturas_ = new QCheckBox(QStringLiteral("Facturas"), fechas);
    facturas_->setObjectName(QStringLiteral("Check2"));
    // The order matters: 0 and 1 are the due date range, 2 and 3 the invoice date range. The
    // object names count from 1, as DTPicker does, so index 2 is "DTPicker3".
    for (int i = 0; i < 4; ++i) {
        fechas_[i] = new ui::CajaFecha(fechas);
        fechas_[i]->setObjectName(QStringLiteral("DTPicker%1").arg(i + 1));
    }
    g->addWidget(vencimientos_, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Vencimiento desde el"), fechas), 0, 1);
    g->addWidget(fechas_[0], 0, 2);
    g->addWidget(new QLabel(QStringLiteral("hasta"), fechas), 0, 3);
    g->addWidget(fechas_[1], 0, 4);
    g->addWidget(facturas_, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Fecha de factura del"), fechas), 1, 1);
    g->addWidget(fechas_[2], 1, 2);
    g->addWidget(new QLabel(QStringLiteral("hasta"), fechas), 1, 3);
    g->addWidget(fechas_[3], 1, 4);
    pestanasFiltro_->addTab(fechas, QStringLiteral("Fechas"));
    f->addWidget(pestanasFiltro_);
    auto *botones = new QHBoxLayout;
    const struct {
        const char *nombre, *texto;
        void (cartera::*accion)();
    } ordenes[] = {{"Command2", "Buscar Ahora", &cartera::BuscaRecibos},
                   {"Command3", "Nueva Busqueda", &cartera::NuevaBusqueda},
                   {"Command4", "Detener", nullptr}};
    for (const auto &o : ordenes) {
        auto *b = new QPushButton(QString::fromLatin1(o.texto), filtro_);
        b->setObjectName(QString::fromLatin1(o.nombre));
        if (o.accion)
            connect(b, &QPushButton::clicked, this, o.accion);
        botones->addWidget(b);
    }
    f->addLayout(botones);
    filtro_->adjustSize();
    filtro_->hide();

    // The date and bank of a single receipt's credit.
    fechaBanco_ = panel(this, "SSPanel6");
    auto *d = new QGridLayout(fechaBanco_);
    auto *tituloPanel = new QLabel(QStringLiteral("Introduzca fecha y banco"), fechaBanco_);
    tituloPanel->setStyleSheet(QStringLiteral("font-weight:bold;"));
    d->addWidget(tituloPanel, 0, 0, 1, 2);
    d->addWidget(new QLabel(QStringLiteral("Intoduzca la fecha:"), fechaBanco_), 1, 0);
    dtfecha_ = new ui::CajaFecha(fechaBanco_);
    dtfecha_->setObjectName(QStringLiteral("dtfecha"));
    d->addWidget(dtfecha_, 1, 1);
    d->addWidget(new QLabel(QStringLiteral("Seleccione el banco:"), fechaBanco_), 2, 0);
    bancos_ = new QComboBox(fechaBanco_);
    bancos_->setObjectName(QStringLiteral("Combo1"));
    // The filter lets Escape in the bank list close the panel.
    bancos_->installEventFilter(this);
    d->addWidget(bancos_, 2, 1);
    auto *grabar = new QPushButton(QStringLiteral("Grabar"), fechaBanco_);
    grabar->setObjectName(QStringLiteral("Command6"));
    connect(grabar, &QPushButton::clicked, this, &cartera::GrabaAbonoRecibo);
    d->addWidget(grabar, 3, 1, Qt::AlignRight);
    fechaBanco_->adjustSize();
    fechaBanco_->hide();
}

void cartera::Form_Load()
{
    // Groups are added and the first one selected further down. With the flag up, a group click
    // raised by those steps does not run CambiaCartera on a half-filled side bar.
    cargando_ = true;
    // Must come before the date label is written, since the label ends with SantoDelDia.
    leersanto();
    dtfecha_->setDate(torvex::Hoy());
    total_->clear();
    totalTitulo_->hide();
    const QDate hoy = torvex::Hoy();
    fechaHoy_->setText(QLocale(QLocale::Spanish, QLocale::Spain).toString(hoy, QStringLiteral("dd/MMMM/yyyy"))
                       + QStringLiteral(". Hoy se celebra ") + SantoDelDia);
    // Gives the grid its two header rows and twelve columns, so it has to run before the title is
    // written across row 0.
    restaurareja();
    apegar_->setCellText({0, 0, 0, apegar_->Cols() - 1}, QStringLiteral("Cartera de clientes"));
    // Both ranges start as 1 January of this year up to today. They have no effect until their box
    // is ticked and the search is run.
    fechas_[0]->setDate(QDate(hoy.year(), 1, 1));
    fechas_[2]->setDate(QDate(hoy.year(), 1, 1));
    fechas_[1]->setDate(hoy);
    fechas_[3]->setDate(hoy);

    archivos_->setTextMatrix(0, 0, QStringLiteral("Fichero"));
    archivos_->setTextMatrix(0, 1, QStringLiteral("Ruta de copia"));
    archivos_->setTextMatrix(0, 2, QStringLiteral("S"));
    archivos_->setColWidth(0, 1500);
    archivos_->setColWidth(1, 5000);
    archivos_->setColWidth(2, 800);
    archivos_->setColDataType(2, ui::FlexGrid::TypeBoolean);
    archivos_->setColEditable(0, false);
    // Where a file is copied: a folder offered, or a path chosen or typed.
    archivos_->setColTexto(1);

    dibujaopciones();
    // Besides adding the stored portfolios, this creates the side bar's items and reads the first
    // list of receipts, so the groups and the grid must be ready by now.
    leercarteras();
    cargando_ = false;

    // A caller may ask for a group: the suppliers' (5) or the third (1).
    session::ValoresMando &m = session::mando();
    // The request is translated to a side bar position counted from 1: 1 opens the third group, 5
    // the second, and another value leaves the customers' list in place.
    const int pedido = m.PaginaInicialCartera == 1 ? 3 : m.PaginaInicialCartera == 5 ? 2 : 0;
    // The request is cleared just when it is honoured, so that the next window opens on the
    // customers again. Asking for the third group while the side bar has two changes nothing.
    if (pedido && pedido <= lateral_->GroupCount()) {
        m.PaginaInicialCartera = 0;
        EligeGrupo(pedido);
    }
}

// Looks up today's saint by day and month, in that order: 24 June seeks 24, 6. When there is no
// such row, SantoDelDia keeps the value it had.
void cartera::leersanto()
{
    const QDate hoy = torvex::Hoy();
    try {
        if (data::BuscaFila(data::RsSANTOS, QStringLiteral("SANTOSnum"), {hoy.day(), hoy.month()}))
            SantoDelDia = data::RsSANTOS->value("DESCRISANTOS").toString().trimmed();
    } catch (const dao::Error &) {
        // no saint for today: the label ends after its text
    }
}

void cartera::leercarteras()
{
    try {
        dao::Recordset &rs = *data::RsCarteraTabla;
        rs.setIndex(QStringLiteral("CarCodigoIndice"));
        // An empty table ends the method here, before the side bar's items are added and the first
        // receipts are read. A read error returns early in the same way.
        if (rs.recordCount() == 0)
            return;
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            const double codigo = ValorDeTexto(rs.value("CarCodigo").toString());
            // Codes 1 and 2 are the customers and suppliers, whose groups construye has already
            // added; listing them again would show them twice.
            if (codigo == 1 || codigo == 2)
                continue;
            // The key carries the code, so portfolio 7 becomes "B7", from which
            // CodigoCarteraDeGrupo gets "0007". The caption is cut to 20 characters, and it is
            // this shortened text that the caption comparisons see.
            lateral_->AddGroup(QStringLiteral("B") + TextoEntero(codigo),
                               rs.value("CarDescripcion").toString().trimmed().left(20));
        }
    } catch (const dao::Error &) {
        return;
    }
    ANADOBOTONES();
    leerrecibospendientes();
}

// Gives each group its commands. Exit and select are common to all of them, and the other three
// depend on the caption: remittances get the disk and its listings, suppliers get promissory notes
// and cheques, and the remaining groups get receipt printing.
void cartera::ANADOBOTONES()
{
    struct Item {
        int posicion;
        const char *texto, *clave, *icono;
    };
    const QList<Item> comunes = {{1, "Salir", "SALIR", "14"}, {2, "Selec. Todos", "TODOS", "6"}};
    for (ui::SideBarGroup *g : lateral_->GroupList()) {
        QList<Item> items = comunes;
        if (g->Caption() == QStringLiteral("Remesas"))
            items << Item{3, "Generar Disco", "DISCO", "15"} << Item{4, "Listar Remesa", "LISTAR", "8"}
                  << Item{5, "Listar Recibo", "RECIBOS", "10"};
        else if (g->Caption() == QStringLiteral("Proveedores"))
            items << Item{3, "Proc. Remesa", "REMESA", "11"} << Item{4, "Pagaré/Talón", "PAGARE", "13"}
                  << Item{5, "Listar Cartera", "LISTCAR", "2"};
        else
            items << Item{3, "Proc. Remesa", "REMESA", "11"} << Item{4, "Emitir Recibo", "RECIBOS", "10"}
                  << Item{5, "Listar Cartera", "LISTCAR", "2"};
        for (const Item &i : items)
            g->Add(QString::fromLatin1(i.clave) + g->Key().trimmed(), QString::fromUtf8(i.texto),
                   QString::fromLatin1(i.icono), i.posicion);
    }
    lateral_->setCurrentGroup(1);
    titulo_->setText(QStringLiteral("         Cartera de Clientes"));
}

ui::SideBarGroup *cartera::GrupoActual() const
{
    return lateral_->CurrentGroup();
}

// Gives the stored code for the selected group, or an empty text when no group is selected.
QString cartera::CodigoCartera() const
{
    const ui::SideBarGroup *g = GrupoActual();
    return g ? CodigoCarteraDeGrupo(g->Caption(), g->Key()) : QString();
}

// Changes the group from code. The flag mutes the side bar's own signal, and CambiaCartera is then
// called directly, so the list is read once whether or not the side bar emits the click.
void cartera::EligeGrupo(int indice)
{
    cargando_ = true;
    lateral_->setCurrentGroup(indice);
    cargando_ = false;
    CambiaCartera();
}

void cartera::CambiaCartera()
{
    ui::SideBarGroup *g = GrupoActual();
    if (!g)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    total_->clear();
    totalTitulo_->hide();
    // The header must be rebuilt before the branches below run: they write their own captions into
    // row 1 ("Gastos", "Pagado", the group's name), and rebuilding afterwards would put the
    // default ones back.
    restaurareja();
    const QString caption = g->Caption();
    titulo_->setText(QStringLiteral("         Cartera de ") + caption);
    apegar_->setCellText({0, 0, 0, apegar_->Cols() - 1}, QStringLiteral("Cartera de ") + caption);
    leerrecibospendientes();
    const QString mayusculas = caption.toUpper();
    // The caption is compared in capitals here, while restaurareja and leerrecibospendientes
    // compare it exactly as "Remesas".
    if (mayusculas == QStringLiteral("REMESAS")) {
        recibosPie_->hide();
        copiaPie_->show();
        ListaFicheros();
    } else if (mayusculas == QStringLiteral("IMPAGADOS")) {
        copiaPie_->hide();
        recibosPie_->show();
        tituloPie_->setText(QStringLiteral("          Gestión de Recibos Impagados"));
        // Among the unpaid receipts, column 9 shows expenses where the other receipt groups show
        // the amount paid, so its caption changes with the group.
        apegar_->setTextMatrix(1, 9, QStringLiteral("Gastos"));
        LEERGASTOSBANCARIOS();
    } else if (mayusculas != QStringLiteral("PAGARE")) {
        apegar_->setTextMatrix(1, 9, QStringLiteral("Pagado"));
        copiaPie_->hide();
        recibosPie_->show();
        tituloPie_->setText(QStringLiteral("          Gestión de Recibos de ") + caption);
        // Columns 6 and 7 get the same text because row 1 merges equal neighbours: the party's
        // code and name then share one heading, such as "Proveedores".
        apegar_->setTextMatrix(1, 6, caption);
        apegar_->setTextMatrix(1, 7, caption);
    }
    QApplication::restoreOverrideCursor();
}

void cartera::Comando(const QString &claveItem)
{
    const ui::SideBarGroup *g = GrupoActual();
    const QString grupo = g ? g->Key().trimmed() : QString();
    // An item matches when its key is the command word plus the current group's key. With group
    // "B7" selected, "REMESAB7" runs the remittance, while an item that belongs to another group
    // matches no branch and does nothing.
    const auto es = [&](const char *palabra) { return claveItem == QString::fromLatin1(palabra) + grupo; };
    // This object is shared with the report dialog and filled before the dialog opens. A branch
    // sets just the entries it names, so the others keep what an earlier report left in them.
    report::ParametrosInforme &p = report::parametrosInforme();
    const QString informes = CarpetaPrograma() + QStringLiteral("\\Informes\\");
    const QString empresa = sesion().CarpetaEmpresa;
    // Invoices are kept in one file per year: for 2026 the name ends in "facturas2026.MDB".
    const QString facturas = empresa + QStringLiteral("facturas") + sesion().EjercicioActivo.trimmed()
                             + QStringLiteral(".MDB");
    if (es("LISTCAR")) {
        p.InformeTipo = 662;
        p.InformePlantilla = informes + QStringLiteral("Listado Recibos en cartera.rpt");
        p.InformeBases[1] = empresa + QStringLiteral("imagenes.MDB");
        p.InformeBases[2] = empresa + QStringLiteral("RECIBOSCARTERA.MDB");
        p.InformeBases[3] = empresa + QStringLiteral("Cartera Contabilidad.MDB");
        p.InformeTitulo = QStringLiteral("Impresión de Recibos");
        report::MuestraDialogoInforme(this);
    } else if (es("PAGARE")) {
        IMPRIMOPAGARESYTALONES();
    } else if (es("RECIBOS")) {
        // Both views print with the same template and files. The type number is what tells the
        // report whether it was asked for from the remittances.
        p.InformeTipo = g && g->Caption().toUpper() == QStringLiteral("REMESAS") ? 444 : 333;
        p.InformePlantilla = informes + QStringLiteral("recibo.rpt");
        p.InformeBases[1] = empresa + QStringLiteral("RECIBOSCARTERA.MDB");
        p.InformeBases[2] = empresa + QStringLiteral("imagenes.MDB");
        p.InformeBases[3] = facturas;
        p.InformeBases[5] = empresa + QStringLiteral("CLIENTES.MDB");
        p.InformeTitulo = QStringLiteral("Impresión de Recibos");
        report::MuestraDialogoInforme(this);
    } else if (es("TODOS")) {
        SELECCIONDELINEAS();
    } else if (es("SALIR")) {
        salte();
    } else if (es("REMESA")) {
        GENERARREMESA();
        // The list is read again whatever the outcome, so that the grid shows the receipts as they
        // are stored after the remittance step.
        leerrecibospendientes();
    } else if (es("DISCO")) {
        GENEROSOPORTEMAGNETICO();
        SELECCIONREMESAS();
    } else if (es("LISTAR")) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        p.InformeTipo = 6;
        p.InformePlantilla = informes + QStringLiteral("Remesa bancaria.rpt");
        p.InformeBases[1] = empresa + QStringLiteral("RECIBOSCARTERA.MDB");
        p.InformeBases[2] = empresa + QStringLiteral("RECIBOSCARTERA.MDB");
        p.InformeBases[3] = facturas;
        p.InformeBases[5] = empresa + QStringLiteral("ENTIDADES BANCARIAS.MDB");
        p.InformeTitulo = QStringLiteral("Remesas Bancarias");
        report::MuestraDialogoInforme(this);
        QApplication::restoreOverrideCursor();
    }
}

void cartera::salte()
{
    close();
}

void cartera::PideConcepto()
{
    ConceptoRecibo = ui::dialogos().InputBox(ui::TextoLibre{}, QStringLiteral("Indique el concepto que desee que aparezca en el recibo"),
                                             QStringLiteral("Conceptos de Facturación"), QString());
}

// Just the customers and suppliers have a help page. For another group the page stays empty and
// the button does nothing.
void cartera::Ayuda()
{
    const ui::SideBarGroup *g = GrupoActual();
    const QString caption = g ? g->Caption() : QString();
    QString pagina;
    if (caption == QStringLiteral("Clientes"))
        pagina = QStringLiteral("torv8fjn.htm");
    else if (caption == QStringLiteral("Proveedores"))
        pagina = QStringLiteral("torv1e7n.htm");
    if (pagina.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    devices::lanzador().MuestraAyuda(QStringLiteral("html\\") + pagina);
    QApplication::restoreOverrideCursor();
}

// Finds a filter box by number, 1 for due dates and 2 for invoice dates. Another number gives
// nullptr, which the caller has to test for.
QCheckBox *cartera::Check(int n) const
{
    return n == 1 ? vencimientos_ : n == 2 ? facturas_ : nullptr;
}

// Numbers run from 1 to 4 and map to fechas_[0] to fechas_[3]; outside that range the result is
// nullptr.
QDateEdit *cartera::DTPicker(int n) const
{
    return n >= 1 && n <= 4 ? fechas_[n - 1] : nullptr;
}

// Searches by object name among push buttons, so a tool button such as "Picture2" is not found and
// gives nullptr.
QPushButton *cartera::Boton(const QString &nombre) const
{
    return findChild<QPushButton *>(nombre);
}

// The year is the one stored with the row when it was listed, since the grid mixes years. A row
// that carries none is taken to belong to the active year.
QString cartera::EjercicioDeFila(int fila) const
{
    const QString suyo = apegar_->CellData(fila, 0).toString().trimmed();
    return suyo.isEmpty() ? sesion().EjercicioActivo.trimmed() : suyo;
}

// Read from the cell's data and not its text: the text joins series and year, as in "AB/2026", and
// would not work as a key.
QString cartera::SerieDeFila(int fila) const
{
    return apegar_->CellData(fila, 5).toString().trimmed();
}

// The values the receipt was listed with, kept in the data of hidden column 1. A row that stored
// none gives an empty list, which CambioDesdeLaLista takes as nothing to compare.
QStringList cartera::HuellaDeFila(int fila) const
{
    return apegar_->CellData(fila, 1).toStringList();
}

// The two header rows and positions outside the grid give Ninguna, so callers can pass the current
// row without checking it first.
cartera::Fila cartera::TipoDeFila(int fila) const
{
    if (fila < 2 || fila >= apegar_->Rows())
        return Fila::Ninguna;
    return Fila(apegar_->RowData(fila).toInt());
}

void cartera::ponFila(int fila, Fila tipo)
{
    apegar_->setRowData(fila, int(tipo));
    QPixmap dibujo;
    switch (tipo) {
    case Fila::Remesa:
        dibujo = dibujos::Carpeta(QColor(), QColor(0xE0E0E0));
        break;
    case Fila::RemesaEnviada:
        dibujo = dibujos::Carpeta(Qt::black, QColor(0xE0E0E0));
        break;
    case Fila::RemesaAbonada:
        dibujo = dibujos::Carpeta(Qt::red, QColor(0xE0E0E0));
        break;
    case Fila::CabeceraRecibos:
        dibujo = dibujos::Cabecera();
        break;
    case Fila::ReciboRemesa:
        dibujo = dibujos::Hoja();
        break;
    case Fila::ReciboImpagado:
        dibujo = dibujos::Cruz();
        break;
    case Fila::ReciboAbonado:
        dibujo = dibujos::Abonado();
        break;
    // A kind without a picture of its own returns here, with the row's kind already stored and the
    // cell's picture left untouched.
    default:
        return;
    }
    apegar_->setCellPicture({fila, 0}, dibujo);
}

// ---- The receipts list ----------------------------------------------------

void cartera::restaurareja()
{
    const ui::SideBarGroup *g = GrupoActual();
    const bool remesas = g && g->Caption() == QStringLiteral("Remesas");
    ui::FlexGrid &a = *apegar_;
    a.setRedraw(false);
    // Two rows are the header alone, so the receipts listed before are dropped.
    a.setRows(2);
    a.setCols(12);
    a.setFixedRows(2);
    a.setFixedCols(0);
    a.setOutlineBar(false);
    a.setIsSubtotal(1, false);
    a.setMergeCells(ui::FlexGrid::MergeFree);
    a.setMergeRow(0, true);
    const struct {
        const char *caption;
        int ancho; // 0: kept
    } columnas[] = {{"Recibo", 900},     {"Fecha", 1150}, {"Factura", 900},  {"Fecha Fra", 1150},
                    {"Vencimiento", 1150}, {"Serie", 900}, {"Cliente", 1000}, {"Cliente", 1660},
                    {"Importe", 1200},   {"Pagado", 1200}, {"Pendiente", 1200}, {"R", 450}};
    // Clears what an earlier view left on the columns: masks, formats, lists, input rules and
    // hidden columns. The special cases come after this loop because it would otherwise erase
    // them.
    for (int c = 0; c < 12; ++c) {
        a.setTextMatrix(1, c, QString::fromLatin1(columnas[c].caption));
        if (columnas[c].ancho)
            a.setColWidth(c, AnchoColumna(columnas[c].ancho));
        a.setColHidden(c, false);
        a.setColDataType(c, ui::FlexGrid::TypeGeneral);
        a.setColEditMask(c, QString());
        a.setColFormat(c, QString());
        a.setColComboList(c, QString());
        a.setColCifra(c, std::nullopt);
        a.setColEditable(c, true);
    }
    a.setCifra(std::nullopt);
    // The receipt's keys, its invoice's date and series and its customer
    // are what it is, never typed over; the name column takes the bank's
    // reference of a remittance.
    for (int c : {0, 2, 3, 5, 6})
        a.setColEditable(c, false);
    a.setColTexto(7);
    // The receipt's date stays in the grid although it is not shown, and its cell also carries the
    // values HuellaDeFila returns, so the column can be hidden but not removed.
    a.setColHidden(1, true);
    a.setColHidden(2, remesas);
    a.setColWidth(7, AnchoColumna(remesas ? 2460 : 1660));
    for (int c : {1, 3, 4}) {
        a.setColEditMask(c, QStringLiteral("99/99/9999"));
        a.setColDataType(c, ui::FlexGrid::TypeDate);
        a.setColFormat(c, QStringLiteral("dd/mm/yyyy"));
        a.setColCifra(c, ui::Fecha());
    }
    // Equal neighbouring captions merge, which turns the two "Cliente" cells over code and name
    // into one heading.
    a.setMergeRow(1, true);
    a.setCellBackColor({1, 0, 1, 10}, Crema);
    a.setCellBackColor({1, 11}, Granate);
    a.setCellForeColor({1, 11}, Qt::white);
    a.setCellAlignment({0, 0, 1, 11}, Qt::AlignCenter);
    a.setCellBackColor({0, 0, 0, 11}, Qt::black);
    a.setCellForeColor({0, 0, 0, 11}, Qt::white);
    a.setColDataType(11, ui::FlexGrid::TypeBoolean);
    a.setRedraw(true);
    ajustaColumnas();
}

void cartera::leerrecibospendientes()
{
    ui::FlexGrid &a = *apegar_;
    const ui::SideBarGroup *g = GrupoActual();
    const QString caption = g ? g->Caption() : QString();
    a.setRedraw(false);
    // Set before the rows are read, because the editing and column width code uses this flag to
    // tell remittances from plain receipts.
    vistaRemesas_ = caption == QStringLiteral("Remesas");
    if (vistaRemesas_) {
        SELECCIONREMESAS();
        // Drawing is turned off again in case the call above turned it back on, so the formatting
        // below does not repaint step by step.
        a.setRedraw(false);
    } else {
        const std::vector<ReciboPendiente> recibos =
            LeeRecibosPendientes(CodigoCartera(), caption == QStringLiteral("Proveedores"), SerieDeLaBarra());
        // Cutting down to the header first makes the new receipts start on new rows, not on old
        // ones that may still hold ticks, pictures or data. Three receipts then give five rows,
        // with the data in rows 2 to 4.
        a.setRows(2);
        a.setRows(int(recibos.size()) + 2);
        int fila = 2;
        for (const ReciboPendiente &r : recibos) {
            a.setTextMatrix(fila, 0, r.numero);
            // The portfolio lists every year's receipts: each row keeps its own.
            a.setCellData(fila, 0, r.ejercicio);
            if (r.pago == ReciboPendiente::Pago::Talon)
                a.setCellPicture({fila, 0}, dibujos::Talon());
            else if (r.pago == ReciboPendiente::Pago::Pagare)
                a.setCellPicture({fila, 0}, dibujos::Pagare());
            a.setTextMatrix(fila, 1, TextoFecha(r.fechaRecibo));
            a.setCellData(fila, 1, r.huella);
            a.setTextMatrix(fila, 2, TextoNumero(r.factura));
            a.setTextMatrix(fila, 3, TextoFecha(r.fechaFactura));
            a.setTextMatrix(fila, 4, TextoFecha(r.vencimiento));
            // Numbers repeat across series and years: each receipt says its invoice's.
            a.setTextMatrix(fila, 5, SerieYEjercicio(r.serie, r.ejercicio));
            a.setCellData(fila, 5, r.serie);
            a.setTextMatrix(fila, 6, r.cliente);
            a.setTextMatrix(fila, 7, r.nombre);
            a.setTextMatrix(fila, 8, TextoNumero(r.importe));
            a.setTextMatrix(fila, 9, TextoNumero(r.pagado));
            a.setTextMatrix(fila, 10, TextoNumero(r.pendiente));
            // The kind is set directly and not through ponFila, so the cheque or promissory note
            // picture placed above stays.
            a.setRowData(fila, int(Fila::Recibo));
            ++fila;
        }
    }
    for (int c : {8, 9, 10}) {
        a.setColFormat(c, FormatoImporte);
        // A receipt's amounts, of either sign as a credit's are.
        a.setColCifra(c, ui::Importe(2, true));
    }
    // With no receipts the range would end above the row where it starts, so the alignment is
    // skipped.
    if (a.Rows() > 2)
        for (int c : {0, 8, 9, 10})
            a.setCellAlignment({2, c, a.Rows() - 1, c}, Qt::AlignRight | Qt::AlignVCenter);
    a.setRedraw(true);
}

double cartera::TotalSeleccionado() const
{
    return totalSeleccionado_;
}

// Stores the total rounded, so that adding and removing receipts does not pile up binary residue.
// A total of zero or less is kept as 0 and its label hidden: ticking 120.50 and unticking it again
// leaves nothing on screen.
void cartera::muestraTotal(double total)
{
    totalSeleccionado_ = total > 0 ? RedondeaImporte(total) : 0;
    if (total > 0) {
        totalTitulo_->show();
        total_->setText(ui::FormateaNumero(total, QStringLiteral("#,##0.00")));
    } else {
        totalTitulo_->hide();
        total_->clear();
    }
}

void cartera::sumaSeleccion(double importe)
{
    muestraTotal(TotalSeleccionado() + importe);
}

// Inverts the ticks instead of setting them all. With a ticked receipt of 100 and an unticked one
// of 50, the total goes from 100 to 50 and the ticks change places; run on a list with no ticks,
// it selects the whole list.
void cartera::SELECCIONDELINEAS()
{
    ui::FlexGrid &a = *apegar_;
    if (a.Rows() <= 2)
        return;
    a.setRedraw(false);
    for (int fila = 2; fila < a.Rows(); ++fila) {
        const bool marcada = a.CellChecked(fila, 11) == ui::FlexGrid::Checked;
        a.setCellChecked({fila, 11}, marcada ? ui::FlexGrid::Unchecked : ui::FlexGrid::Checked);
        // A receipt with nothing to collect changes its tick but leaves the total alone, the same
        // rule alEditarRecibo follows for a single tick. If the two differed, unticking would
        // subtract an amount that had not been added.
        if (const auto importe = a.CifraCelda(fila, 10); importe && SeRemesa(*importe))
            sumaSeleccion(marcada ? -*importe : *importe);
    }
    a.Select(a.Rows() - 1, 11);
    a.setRedraw(true);
}

// Walks up from a row to the remittance it belongs to. With a remittance in row 2 and its receipts
// in rows 4 to 6, row 5 gives 2 and row 2 gives itself. It returns -1 when there is no remittance
// above.
int cartera::filaDeRemesa(int fila) const
{
    for (int f = fila; f >= 2; --f) {
        const Fila t = TipoDeFila(f);
        if (t == Fila::Remesa || t == Fila::RemesaEnviada || t == Fila::RemesaAbonada)
            return f;
    }
    return -1;
}

void cartera::senalartodosremesas()
{
    ui::FlexGrid &a = *apegar_;
    const int fila = a.Row();
    // The tick spreads from a remittance's own row; ticking a single receipt under it leaves the
    // others as they are.
    if (filaDeRemesa(fila) != fila)
        return;
    const auto estado = a.CellChecked(fila, 11) == ui::FlexGrid::Checked ? ui::FlexGrid::Checked : ui::FlexGrid::Unchecked;
    // The next remittance's row answers with itself and so ends the loop. Receipts marked credited
    // or unpaid are of other kinds, so their ticks do not change.
    for (int f = fila + 1; f < a.Rows() && filaDeRemesa(f) == fila; ++f)
        if (TipoDeFila(f) == Fila::ReciboRemesa)
            a.setCellChecked({f, 11}, estado);
}

void cartera::alEditarRecibo(int fila, int col)
{
    ui::FlexGrid &a = *apegar_;
    if (col == 4 || col == 8) {
        // MODIFICOCARTERA is not told which row was edited, so the current row is moved there
        // first. The selection may already be elsewhere when the edit ends.
        if (a.Row() != fila)
            a.setRow(fila);
        MODIFICOCARTERA();
    } else if (col == 9) {
        if (a.Row() != fila)
            a.setRow(fila);
        a.setColFormat(9, FormatoImporte);
        // Column 9 has two uses: on a pending remittance it holds the charge date, which is
        // checked, and on other rows an amount, from which the paid figures are worked out again.
        if (vistaRemesas_ && TipoDeFila(fila) == Fila::Remesa)
            compruebaFechaCargo(fila);
        else
            recalculaPagado(fila);
    } else if (col == 11) {
        // senalartodosremesas works on the current row, so that has to be the row whose tick
        // changed.
        if (a.Row() != fila)
            a.setRow(fila);
        if (vistaRemesas_) {
            senalartodosremesas();
        } else if (const auto importe = a.CifraCelda(fila, 10); importe && SeRemesa(*importe)) {
            // A credit is never remitted: the total is what the bank is asked.
            sumaSeleccion(a.CellChecked(fila, 11) == ui::FlexGrid::Checked ? *importe : -*importe);
        }
    }
    a.setCol(col);
}

void cartera::BuscaRecibos()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    ui::FlexGrid &a = *apegar_;
    const auto filtra = [&](QCheckBox *marca, int col, QDateEdit *desde, QDateEdit *hasta) {
        if (!marca->isChecked())
            return;
        // Goes from the bottom up because removing a row shifts the ones below it; going down, the
        // row after a removed one would be skipped.
        for (int fila = a.Rows() - 1; fila >= 2; --fila) {
            const std::optional<double> dia = a.CifraCelda(fila, col);
            // The cell's date is read as a Julian day number. Both ends of the range are included,
            // so with "hasta" at 30 June a receipt due that day stays and one due on 1 July goes.
            // A row without a valid date is removed too.
            const QDate d = dia ? QDate::fromJulianDay(qint64(*dia)) : QDate();
            if (!d.isValid() || d < desde->date() || d > hasta->date())
                a.RemoveItem(fila);
        }
    };
    filtra(vencimientos_, 4, fechas_[0], fechas_[1]);
    // Runs on what the first filter left, so with both boxes ticked a receipt must meet both
    // ranges to stay.
    filtra(facturas_, 3, fechas_[2], fechas_[3]);
    QApplication::restoreOverrideCursor();
}

// With both boxes unticked the next search filters nothing. The dates keep their values for when a
// box is ticked again.
void cartera::NuevaBusqueda()
{
    vencimientos_->setChecked(false);
    facturas_->setChecked(false);
}

// Deletes the current row's receipt by its full key: year, portfolio, invoice, number and series.
// The values it was listed with go along too. The grid's row is not removed here, so the caller
// has to refresh the list when this returns true.
bool cartera::borrarrecibo()
{
    ui::FlexGrid &a = *apegar_;
    const int fila = a.Row();
    const bool borrado = BorraRecibo(EjercicioDeFila(fila), CodigoCartera(), a.ValueMatrix(fila, 2),
                                     a.TextMatrix(fila, 0).trimmed(), SerieDeFila(fila), HuellaDeFila(fila));
    a.setCol(0);
    return borrado;
}

// ---- Window events --------------------------------------------------------

void cartera::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        data::MensajeBarraPrincipal(QStringLiteral("Cartera de Clientes"));
    QWidget::changeEvent(evento);
}

// The signal goes out after the base class has handled the close, so listeners run at the end of
// it.
void cartera::closeEvent(QCloseEvent *evento)
{
    QWidget::closeEvent(evento);
    emit Descargada();
}

bool cartera::eventFilter(QObject *objeto, QEvent *evento)
{
    // The columns are refitted but the event is not consumed, because the grid still needs it for
    // its own layout.
    if (evento->type() == QEvent::Resize
        && (objeto == apegar_->viewport() || objeto == opciones_->viewport() || objeto == archivos_->viewport()))
        ajustaColumnas();
    if (objeto == concepto_ && evento->type() == QEvent::MouseButtonDblClick) {
        PideConcepto();
        return true;
    }
    // Returning true keeps Escape from going on to the list, so here the key just closes the
    // panel.
    if (objeto == bancos_ && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape) {
        fechaBanco_->hide();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void cartera::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    colocaPaneles();
}

void cartera::colocaPaneles()
{
    // The two panels float over the grid's top right corner.
    const QPoint esquina = apegar_->mapTo(this, QPoint(apegar_->width(), 0));
    for (QFrame *p : {filtro_, fechaBanco_}) {
        p->adjustSize();
        // In a narrow window the panel would start left of the edge; the max holds it at 0.
        p->move(std::max(0, esquina.x() - p->width() - 20), esquina.y() + 30);
        p->raise();
    }
    ajustaColumnas();
}

// Scales a width by 115 % in whole numbers, dropping the fraction: 900 gives 1035 and 1150 gives
// 1322.
int cartera::AnchoColumna(int twips)
{
    // The widths were set for a smaller screen font.
    return twips * 115 / 100;
}

void cartera::ajustaColumnas()
{
    // The customer's name takes what the other columns leave of the grid.
    ui::FlexGrid &a = *apegar_;
    int otras = 0;
    for (int c = 0; c < a.Cols(); ++c)
        if (c != 7 && !a.ColHidden(c))
            otras += a.ColWidth(c);
    // Hidden columns take no room and are left out, and 60 twips are kept spare. With a 15000 twip
    // grid and 11000 used by the others, the name gets 3940. If less is left than the base, which
    // is 1909 for receipts, the base is used and the columns exceed the grid.
    const int libre = ui::PixelesATwips(a.viewport()->width()) - otras - 60;
    const int base = AnchoColumna(vistaRemesas_ ? 2360 : 1660);
    a.setColWidth(7, std::max(base, libre));
    // The options grid: a third for the labels, the rest for the values.
    const int ancho = ui::PixelesATwips(opciones_->viewport()->width());
    opciones_->setColWidth(0, ancho / 3);
    // A 9000 twip grid gives 3000 to the labels and 5940 to the values. The max avoids a negative
    // width while the grid has no size yet.
    opciones_->setColWidth(1, std::max(0, ancho - ancho / 3 - 60));
    // The 2300 are the widths Form_Load gives the other two columns, 1500 and 800, so the three
    // values have to change together.
    archivos_->setColWidth(1, std::max(1500, ui::PixelesATwips(archivos_->viewport()->width()) - 2300));
}

} // namespace torvex::finance
